/*
 * Reads map editor files into one JSON form and converts tile data between gids and text.
 * ReadTiledDocument sends .tmx, .tsx and .tx files through TiledXmlToJson, where the XML is
 * parsed, checked for a doctype and for depth, and only then walked by the recursive XmlToJson;
 * other paths are read as JSON directly. Encoded tile data stays text at that stage.
 * DecodeBase64Tiles and DecodeCsvTiles turn it into exactly as many gids as the caller asks for,
 * or fail with a message, and the two matching Encode functions go the other way.
 */
#include "Engine/Content/TiledFormat.hpp"

#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <pugixml.hpp>

#include "Engine/Core/ContentFile.hpp"

namespace eng {
namespace tiled_format_detail {

// Class properties hold members that may be classes themselves; the editor
// nests them only as deep as a designer clicks, so this is far beyond use.
constexpr int kMaxClassDepth = 32;

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- Base64 ----

int Base64Value(char c) {
  // Values follow the standard base64 order, so 'Q' is 16 and 'b' is 27; -1 marks a character
  // outside the alphabet.
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Shifts six bits per character into buffer and takes a byte off the top of the waiting bits as
// soon as eight are there. "AQAAAA==" holds six letters, 36 bits: they give the bytes 1, 0, 0, 0
// and the last 4 bits are dropped. Empty text gives no bytes and succeeds.
bool DecodeBase64(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  uint32_t buffer = 0;
  int bits = 0;
  bool padding = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = Base64Value(c);
    if (v < 0 || padding) return false;  // nothing but padding follows padding
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

// Packs three bytes at a time into a 24-bit number and writes it as four letters, with '=' for
// letters that would hold no input bits. The single byte 1 becomes 0x010000, whose top two groups
// are 0 and 16, so the result is "AQ==".
std::string EncodeBase64(const uint8_t* data, size_t size) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  for (size_t i = 0; i < size; i += 3) {
    uint32_t n = uint32_t(data[i]) << 16;
    if (i + 1 < size) n |= uint32_t(data[i + 1]) << 8;
    if (i + 2 < size) n |= uint32_t(data[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < size ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// ---- Decompression, never past `limit` bytes ----

std::string Blocks(size_t count) { return std::to_string(count) + " tiles of this block"; }

// Unpacks zlib or gzip data in a single inflate call into a buffer of fixed size, so a small input
// cannot grow without bound. windowBits picks the wrapper expected: 15 for zlib, 31 (15 plus 16)
// for gzip. A complete stream shorter than limit counts as success here; DecodeBase64Tiles
// compares the exact length afterwards.
bool Inflate(const std::vector<uint8_t>& in, int windowBits, const char* name, size_t limit, size_t count,
             std::vector<uint8_t>& out, std::string& error) {
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) {
    error = std::string("cannot start the ") + name + " decompressor";
    return false;
  }
  // One byte more than the layer needs: producing it shows the data runs on.
  out.assign(limit + 1, 0);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  size_t produced = out.size() - z.avail_out;
  inflateEnd(&z);
  out.resize(produced);
  // Tested before rc: a stream stopped by the full buffer can also end without Z_STREAM_END and
  // would otherwise be reported as truncated.
  if (produced > limit) {
    error = std::string(name) + " data decompresses to more than the " + Blocks(count);
    return false;
  }
  if (rc == Z_STREAM_END) return true;
  if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT)
    error = std::string("not valid ") + name + " data" + (z.msg ? std::string(" (") + z.msg + ")" : "");
  else if (rc == Z_MEM_ERROR)
    error = std::string("out of memory decompressing ") + name + " data";
  else
    error = std::string(name) + " data is truncated (it ends after " + std::to_string(produced) + " of " +
            std::to_string(limit) + " bytes)";
  return false;
}

// Follows the same contract as Inflate, with the zstd streaming calls. Their result is 0 once a
// frame is complete and fully written out, so the loop ends at the frame's end, at the end of the
// input or when the buffer is full. The unique_ptr frees the context on each way out.
bool Unzstd(const std::vector<uint8_t>& in, size_t limit, size_t count, std::vector<uint8_t>& out, std::string& error) {
  std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> ctx(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!ctx) {
    error = "cannot start the zstd decompressor";
    return false;
  }
  // A frame may ask for a window of up to 2 GB; no layer needs more than its own size (16 MB at most).
  ZSTD_DCtx_setParameter(ctx.get(), ZSTD_d_windowLogMax, 25);
  out.assign(limit + 1, 0);
  ZSTD_inBuffer input{in.data(), in.size(), 0};
  ZSTD_outBuffer output{out.data(), out.size(), 0};
  // Starts non-zero so that empty input, which never enters the loop, is reported as truncated.
  size_t rc = 1;
  while (input.pos < input.size && output.pos < output.size) {
    rc = ZSTD_decompressStream(ctx.get(), &output, &input);
    if (ZSTD_isError(rc)) {
      error = std::string("not valid zstd data (") + ZSTD_getErrorName(rc) + ")";
      return false;
    }
    if (rc == 0) break;
  }
  out.resize(output.pos);
  if (output.pos > limit) {
    error = "zstd data decompresses to more than the " + Blocks(count);
    return false;
  }
  if (rc != 0) {
    error = "zstd data is truncated (it ends after " + std::to_string(output.pos) + " of " + std::to_string(limit) +
            " bytes)";
    return false;
  }
  return true;
}

// Compresses the input in one call, into a buffer sized by the library's upper bound and then cut
// to the bytes written. 31 and 15 choose the gzip or zlib wrapper, matching what DecodeBase64Tiles
// passes to Inflate. TileCompression::None must not get here, as it would come out as zlib;
// EncodeBase64Tiles skips the call for it.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& in, TileCompression c) {
  std::vector<uint8_t> out;
  if (c == TileCompression::Zstd) {
    out.resize(ZSTD_compressBound(in.size()));
    size_t n = ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3);
    out.resize(ZSTD_isError(n) ? 0 : n);
    return out;
  }
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, c == TileCompression::Gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
  out.resize(deflateBound(&z, static_cast<uLong>(in.size())) + 32);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

// ---- XML into the JSON form ----

enum class Kind { Text, Number, Flag };

// An attribute as the JSON export types it: a number or true/false where it
// reads as one, else the text as it stands (which the typed read then reports).
Json Typed(const char* text, Kind kind) {
  // A number must use up the whole text. "12" becomes the integer 12; "12.5" stops the integer
  // parse at the dot and is parsed again as the real 12.5; "12px" fails both and stays text.
  // Trying integers first keeps ids and gids exact whole numbers.
  std::string_view s(text);
  if (kind == Kind::Text) return std::string(s);
  if (kind == Kind::Flag) {
    if (s == "1" || s == "true") return true;
    if (s == "0" || s == "false") return false;
    return std::string(s);
  }
  long long whole = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
  if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return whole;
  double real = 0;
  auto [end2, ec2] = std::from_chars(s.data(), s.data() + s.size(), real);
  if (ec2 == std::errc() && end2 == s.data() + s.size() && !s.empty()) return real;
  return std::string(s);
}

// Names one attribute, the JSON key it goes to and how its text is typed. The two names differ
// only in Image.
struct AttributeRule {
  const char* xml;
  const char* json;
  Kind kind;
};

// An attribute the element lacks adds no key, so a missing value can be told from an empty one.
void CopyAttributes(const pugi::xml_node& node, std::initializer_list<AttributeRule> rules, Json& out) {
  for (const auto& r : rules)
    if (pugi::xml_attribute a = node.attribute(r.xml)) out[r.json] = Typed(a.value(), r.kind);
}

// The editor wrote the class as "class" for a while (1.9) and as "type" before and after.
void CopyClass(const pugi::xml_node& node, Json& out) {
  if (pugi::xml_attribute a = node.attribute("type"))
    out["type"] = a.value();
  else if (pugi::xml_attribute c = node.attribute("class"))
    out["type"] = c.value();
}

// Walks the XML tree and builds JSON in the shape of the editor's own export. Problems go through
// Fail into the caller's error string, which must be empty at the start because Document takes an
// empty string at the end as success. Layers and properties recurse, so the depth of the input has
// to be checked beforehand.
class XmlToJson {
 public:
  explicit XmlToJson(std::string& error) : error_(error) {}

  bool Document(const pugi::xml_node& root, Json& out) {
    std::string name = root.name();
    if (name == "map")
      out = Map(root);
    else if (name == "tileset")
      out = Tileset(root, true);
    else if (name == "template")
      out = Template(root);
    else
      return Fail("not a map, tileset or template (its root element is <" + name + ">)");
    return error_.empty();
  }

 private:
  // Keeps the first message and drops later ones. Building goes on after a failed property, so out
  // can hold a partial result when Document returns false.
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
  }

  Json Map(const pugi::xml_node& m) {
    Json j = {{"type", "map"}};
    CopyAttributes(m,
                   {{"orientation", "orientation", Kind::Text},
                    {"renderorder", "renderorder", Kind::Text},
                    {"width", "width", Kind::Number},
                    {"height", "height", Kind::Number},
                    {"tilewidth", "tilewidth", Kind::Number},
                    {"tileheight", "tileheight", Kind::Number},
                    {"infinite", "infinite", Kind::Flag},
                    {"backgroundcolor", "backgroundcolor", Kind::Text},
                    {"nextlayerid", "nextlayerid", Kind::Number},
                    {"nextobjectid", "nextobjectid", Kind::Number}},
                   j);
    if (pugi::xml_attribute c = m.attribute("class")) j["class"] = c.value();
    Properties(m, j);
    Json tilesets = Json::array();
    for (pugi::xml_node ts : m.children("tileset")) tilesets.push_back(Tileset(ts, false));
    j["tilesets"] = std::move(tilesets);
    j["layers"] = Layers(m, 0);
    return j;
  }

  // Serves both a tileset file (file is true, and the JSON names its own type) and the <tileset>
  // element of a map or template. With a "source" the tileset lives in another file, so the result
  // is just firstgid and source and nothing else is copied.
  Json Tileset(const pugi::xml_node& t, bool file) {
    Json j = Json::object();
    if (file) j["type"] = "tileset";
    CopyAttributes(t, {{"firstgid", "firstgid", Kind::Number}, {"source", "source", Kind::Text}}, j);
    if (j.contains("source")) return j;
    CopyAttributes(t,
                   {{"name", "name", Kind::Text},
                    {"tilewidth", "tilewidth", Kind::Number},
                    {"tileheight", "tileheight", Kind::Number},
                    {"tilecount", "tilecount", Kind::Number},
                    {"columns", "columns", Kind::Number},
                    {"margin", "margin", Kind::Number},
                    {"spacing", "spacing", Kind::Number},
                    {"objectalignment", "objectalignment", Kind::Text}},
                   j);
    if (pugi::xml_attribute c = t.attribute("class")) j["class"] = c.value();
    Image(t, j);
    if (pugi::xml_node o = t.child("tileoffset")) {
      Json offset = Json::object();
      CopyAttributes(o, {{"x", "x", Kind::Number}, {"y", "y", Kind::Number}}, offset);
      j["tileoffset"] = offset;
    }
    Properties(t, j);
    Json tiles = Json::array();
    for (pugi::xml_node tile : t.children("tile")) {
      Json tj = Json::object();
      CopyAttributes(tile, {{"id", "id", Kind::Number}, {"probability", "probability", Kind::Number}}, tj);
      CopyClass(tile, tj);
      Image(tile, tj);
      Properties(tile, tj);
      tiles.push_back(std::move(tj));
    }
    if (!tiles.empty()) j["tiles"] = std::move(tiles);
    return j;
  }

  // Renames the attributes because the plain names can mean something else on the owner: "source"
  // on a tileset marks a reference to another file. A 256 by 128 image becomes imagewidth 256 and
  // imageheight 128.
  static void Image(const pugi::xml_node& owner, Json& j) {
    pugi::xml_node image = owner.child("image");
    if (!image) return;
    CopyAttributes(image,
                   {{"source", "image", Kind::Text},
                    {"width", "imagewidth", Kind::Number},
                    {"height", "imageheight", Kind::Number}},
                   j);
  }

  Json Template(const pugi::xml_node& t) {
    Json j = {{"type", "template"}};
    if (pugi::xml_node ts = t.child("tileset")) j["tileset"] = Tileset(ts, false);
    if (pugi::xml_node o = t.child("object")) j["object"] = Object(o);
    return j;
  }

  // Layers in the editor's order, whatever their element: tile, object, image and group layers mix.
  Json Layers(const pugi::xml_node& parent, int depth) {
    Json list = Json::array();
    for (pugi::xml_node n : parent.children()) {
      std::string_view name = n.name();
      if (name == "layer" || name == "objectgroup" || name == "imagelayer" || name == "group")
        list.push_back(Layer(n, depth));
    }
    return list;
  }

  // Copies the attributes the kinds of layer share, then adds what the element name calls for.
  // Layers passes on only four names, so the last branch can only be an image layer. depth counts
  // the groups around this layer: Map starts at 0, and a group at depth 64 is kept with an empty
  // list.
  Json Layer(const pugi::xml_node& l, int depth) {
    std::string_view element = l.name();
    Json j = Json::object();
    CopyAttributes(l,
                   {{"id", "id", Kind::Number},
                    {"name", "name", Kind::Text},
                    {"x", "x", Kind::Number},
                    {"y", "y", Kind::Number},
                    {"width", "width", Kind::Number},
                    {"height", "height", Kind::Number},
                    {"opacity", "opacity", Kind::Number},
                    {"visible", "visible", Kind::Flag},
                    {"tintcolor", "tintcolor", Kind::Text},
                    {"offsetx", "offsetx", Kind::Number},
                    {"offsety", "offsety", Kind::Number},
                    {"parallaxx", "parallaxx", Kind::Number},
                    {"parallaxy", "parallaxy", Kind::Number},
                    {"class", "class", Kind::Text}},
                   j);
    Properties(l, j);
    if (element == "group") {
      j["type"] = "group";
      // The reader refuses groups nested deeper than this with the layer named; below it nothing is read.
      j["layers"] = depth < 64 ? Layers(l, depth + 1) : Json::array();
    } else if (element == "layer") {
      j["type"] = "tilelayer";
      TileData(l.child("data"), j);
    } else if (element == "objectgroup") {
      j["type"] = "objectgroup";
      CopyAttributes(l, {{"draworder", "draworder", Kind::Text}, {"color", "color", Kind::Text}}, j);
      Json objects = Json::array();
      for (pugi::xml_node o : l.children("object")) objects.push_back(Object(o));
      j["objects"] = std::move(objects);
    } else {
      j["type"] = "imagelayer";
      if (pugi::xml_node image = l.child("image")) j["image"] = image.attribute("source").value();
    }
    return j;
  }

  // Tile data as the JSON export would hold it: "encoding" and "compression"
  // on the layer, "data" (or "chunks") as text, or as a list for <tile> elements.
  static void TileData(const pugi::xml_node& data, Json& layer) {
    if (!data) return;
    std::string encoding = data.attribute("encoding").value();
    if (!encoding.empty()) layer["encoding"] = encoding;
    if (pugi::xml_attribute c = data.attribute("compression")) layer["compression"] = c.value();
    // Reads one block of tiles, either the whole layer or one chunk. With an encoding the text is
    // passed on still encoded; without one each <tile> gives a gid, and a <tile> with no gid
    // attribute counts as 0, so later tiles keep their positions.
    auto block = [&encoding](const pugi::xml_node& holder) -> Json {
      if (!encoding.empty()) return holder.text().get();
      Json gids = Json::array();
      for (pugi::xml_node t : holder.children("tile"))
        gids.push_back(t.attribute("gid") ? Typed(t.attribute("gid").value(), Kind::Number) : Json(0));
      return gids;
    };
    // Infinite maps store their tiles as chunks, each with its own position and size; such a layer
    // gets "chunks" and no "data".
    if (data.child("chunk")) {
      Json chunks = Json::array();
      for (pugi::xml_node c : data.children("chunk")) {
        Json chunk = Json::object();
        CopyAttributes(c,
                       {{"x", "x", Kind::Number},
                        {"y", "y", Kind::Number},
                        {"width", "width", Kind::Number},
                        {"height", "height", Kind::Number}},
                       chunk);
        chunk["data"] = block(c);
        chunks.push_back(std::move(chunk));
      }
      layer["chunks"] = std::move(chunks);
    } else {
      layer["data"] = block(data);
    }
  }

  // A plain rectangle has no shape element, so none of the shape keys below is set for it. Absent
  // attributes stay absent, which shows which values an instance of a template sets itself.
  Json Object(const pugi::xml_node& o) {
    Json j = Json::object();
    CopyAttributes(o,
                   {{"id", "id", Kind::Number},
                    {"name", "name", Kind::Text},
                    {"x", "x", Kind::Number},
                    {"y", "y", Kind::Number},
                    {"width", "width", Kind::Number},
                    {"height", "height", Kind::Number},
                    {"rotation", "rotation", Kind::Number},
                    {"gid", "gid", Kind::Number},
                    {"visible", "visible", Kind::Flag},
                    {"template", "template", Kind::Text}},
                   j);
    CopyClass(o, j);
    if (o.child("point")) j["point"] = true;
    if (o.child("ellipse")) j["ellipse"] = true;
    if (o.child("capsule")) j["capsule"] = true;
    for (const char* shape : {"polygon", "polyline"})
      if (pugi::xml_node p = o.child(shape)) j[shape] = Points(p.attribute("points").value());
    if (pugi::xml_node t = o.child("text")) {
      Json text = {{"text", t.text().get()}};
      CopyAttributes(t,
                     {{"fontfamily", "fontfamily", Kind::Text},
                      {"pixelsize", "pixelsize", Kind::Number},
                      {"wrap", "wrap", Kind::Flag},
                      {"color", "color", Kind::Text},
                      {"halign", "halign", Kind::Text},
                      {"valign", "valign", Kind::Text}},
                     text);
      j["text"] = std::move(text);
    }
    Properties(o, j);
    return j;
  }

  // For "0,0 16,0 16,-8" each round cuts the text up to the next space and splits the pair at its
  // comma, giving three points. Double spaces yield an empty pair, which is skipped like a pair
  // without a comma.
  static Json Points(std::string_view text) {
    Json list = Json::array();
    size_t start = 0;
    while (start < text.size()) {
      size_t space = text.find(' ', start);
      if (space == std::string_view::npos) space = text.size();
      std::string_view pair = text.substr(start, space - start);
      start = space + 1;
      size_t comma = pair.find(',');
      if (pair.empty() || comma == std::string_view::npos) continue;
      // Typed needs text ending in a zero byte, which a string_view does not promise, hence the
      // temporary strings; they live until the call is done.
      list.push_back({{"x", Typed(std::string(pair.substr(0, comma)).c_str(), Kind::Number)},
                      {"y", Typed(std::string(pair.substr(comma + 1)).c_str(), Kind::Number)}});
    }
    return list;
  }

  // <properties> of `owner` as the JSON export's "properties" list.
  void Properties(const pugi::xml_node& owner, Json& j) {
    pugi::xml_node props = owner.child("properties");
    if (!props) return;
    Json list = Json::array();
    for (pugi::xml_node p : props.children("property")) {
      Json prop = Json::object();
      std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
      if (pugi::xml_attribute n = p.attribute("name"))
        prop["name"] = n.value();
      else
        prop["name"] = nullptr;  // the reader names what is missing
      prop["type"] = type;
      if (pugi::xml_attribute pt = p.attribute("propertytype")) prop["propertytype"] = pt.value();
      prop["value"] = PropertyValue(p, type, 0);
      list.push_back(std::move(prop));
    }
    j["properties"] = std::move(list);
  }

  // Recurses for classes and lists and types everything else by its declared type. A class turns
  // into an object of member name to plain value, while list items keep their type beside the
  // value. p may be a <property> or an <item>. depth is 0 at the top, so 32 levels are accepted
  // and a class or list at depth 32 makes the whole document fail.
  Json PropertyValue(const pugi::xml_node& p, const std::string& type, int depth) {
    if (type == "class") {
      Json members = Json::object();
      if (depth >= kMaxClassDepth) {
        Fail("class properties nest more than " + std::to_string(kMaxClassDepth) + " deep");
        return members;
      }
      for (pugi::xml_node m : p.child("properties").children("property")) {
        std::string mtype = m.attribute("type") ? m.attribute("type").value() : "string";
        members[m.attribute("name").value()] = PropertyValue(m, mtype, depth + 1);
      }
      return members;
    }
    if (type == "list") {
      Json items = Json::array();
      if (depth >= kMaxClassDepth) {
        Fail("list properties nest more than " + std::to_string(kMaxClassDepth) + " deep");
        return items;
      }
      for (pugi::xml_node item : p.children("item")) {
        std::string itype = item.attribute("type") ? item.attribute("type").value() : "string";
        Json entry = {{"type", itype}, {"value", PropertyValue(item, itype, depth + 1)}};
        if (pugi::xml_attribute pt = item.attribute("propertytype")) entry["propertytype"] = pt.value();
        items.push_back(std::move(entry));
      }
      return items;
    }
    // A string of several lines is kept as the element's text instead of an attribute.
    const char* raw = p.attribute("value") ? p.attribute("value").value() : p.text().get();
    if (type == "int" || type == "float" || type == "object") return Typed(raw, Kind::Number);
    if (type == "bool") return Typed(raw, Kind::Flag);
    return std::string(raw);
  }

  std::string& error_;
};

// How deep the elements nest, walked without recursion.
int ElementDepth(const pugi::xml_node& root) {
  // Goes down to the first child where there is one, else on to the next sibling, climbing until
  // some parent has one. For <a><b/><c><d/></c></a>, depth + 1 is 1 at a, 2 at b and c and 3 at d;
  // climbing back to root ends the walk with 3. Text nodes are walked but not counted, and an
  // empty document gives 0.
  int depth = 0, deepest = 0;
  pugi::xml_node n = root.first_child();
  while (n) {
    if (n.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == root) return deepest;
    }
    if (n) n = n.next_sibling();
  }
  return deepest;
}

int LineAt(std::string_view text, ptrdiff_t offset) {
  size_t end = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(end), '\n'));
}

}  // namespace tiled_format_detail

using namespace tiled_format_detail;

bool IsTiledXmlFile(std::string_view path) {
  return EndsWith(path, ".tmx") || EndsWith(path, ".tsx") || EndsWith(path, ".tx");
}

// Works in a fixed order: parse, refuse a doctype, measure the depth, find the root element,
// convert. The depth test has to precede the conversion because XmlToJson recurses with the
// nesting. A failure in the earlier steps leaves out unchanged.
bool TiledXmlToJson(std::string_view text, Json& out, std::string& error) {
  pugi::xml_document doc;
  // Document type declarations are kept so they can be refused; pugixml expands no entities of its own.
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!result) {
    error = "not well-formed XML at line " + std::to_string(LineAt(text, result.offset)) + ": " + result.description();
    return false;
  }
  for (pugi::xml_node n : doc.children())
    if (n.type() == pugi::node_doctype) {
      error = "declares a document type (<!DOCTYPE>); the editor never writes one, and its entities are not read";
      return false;
    }
  if (ElementDepth(doc) > kMaxContentJsonDepth) {
    error = "nests more than " + std::to_string(kMaxContentJsonDepth) + " elements deep";
    return false;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error = "holds no XML element";
    return false;
  }
  // Document judges success by an empty error and Fail keeps the first message, so text left from
  // an earlier call would turn a good file into a failure.
  error.clear();
  return XmlToJson(error).Document(root, out);
}

// A failed read stops the XML branch before conversion, with the reader's own message left in
// error.
bool ReadTiledDocument(const std::string& path, Json& out, std::string& error) {
  if (!IsTiledXmlFile(path)) return ReadContentJson(path, out, error);
  std::string text;
  return ReadContentText(path, text, error) && TiledXmlToJson(text, out, error);
}

// An empty word means no compression. An unknown word returns false and leaves out unchanged.
bool ParseTileCompression(std::string_view word, TileCompression& out) {
  static const std::pair<const char*, TileCompression> kWords[] = {{"", TileCompression::None},
                                                                   {"zlib", TileCompression::Zlib},
                                                                   {"gzip", TileCompression::Gzip},
                                                                   {"zstd", TileCompression::Zstd}};
  for (const auto& [w, c] : kWords)
    if (word == w) {
      out = c;
      return true;
    }
  return false;
}

// Gives back the word ParseTileCompression takes, so None gives the empty string.
const char* TileCompressionName(TileCompression c) {
  switch (c) {
    case TileCompression::Zlib:
      return "zlib";
    case TileCompression::Gzip:
      return "gzip";
    case TileCompression::Zstd:
      return "zstd";
    case TileCompression::None:
      break;
  }
  return "";
}

// Undoes the packing in order: base64, then the compression, then four bytes per gid with the
// lowest byte first. count is the number of tiles the block must hold; for 4 tiles limit is 16
// bytes, and any other length is refused. out is written only once all checks have passed.
bool DecodeBase64Tiles(std::string_view text, TileCompression compression, size_t count, std::vector<uint32_t>& out,
                       std::string& error) {
  std::vector<uint8_t> packed;
  if (!DecodeBase64(text, packed)) {
    error = "tile data is not valid base64";
    return false;
  }
  const size_t limit = count * 4;
  std::vector<uint8_t> bytes;
  bool ok = true;
  switch (compression) {
    case TileCompression::None:
      bytes = std::move(packed);
      break;
    case TileCompression::Zlib:
      ok = Inflate(packed, 15, "zlib", limit, count, bytes, error);
      break;
    case TileCompression::Gzip:
      ok = Inflate(packed, 31, "gzip", limit, count, bytes, error);
      break;
    case TileCompression::Zstd:
      ok = Unzstd(packed, limit, count, bytes, error);
      break;
  }
  if (!ok) return false;
  // Needed even after decompression: the decompressors refuse overlong or cut-off data but let a
  // complete, short stream through, and uncompressed data has not been measured at all.
  if (bytes.size() != limit) {
    error = "tile data holds " + std::to_string(bytes.size()) + " bytes; the " + Blocks(count) + " take " +
            std::to_string(limit);
    return false;
  }
  out.resize(count);
  // The bytes 5, 0, 0, 128 give 0x80000005. Widening to uint32_t before the shift by 24 matters,
  // because a byte of 128 or more would not fit a signed int there.
  for (size_t i = 0; i < count; ++i)
    out[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 | uint32_t(bytes[4 * i + 2]) << 16 |
             uint32_t(bytes[4 * i + 3]) << 24;
  return true;
}

// Reads numbers until the text ends and needs exactly count of them. Whitespace may stand around
// numbers and commas, and one comma after the last number is accepted, but "1,,2" fails because
// the second comma is not a number, as does a minus sign. Empty text is valid only for a count of
// 0.
bool DecodeCsvTiles(std::string_view text, size_t count, std::vector<uint32_t>& out, std::string& error) {
  out.clear();
  // A list of n entries needs at least 2n - 1 characters, so the 5 characters of "1,2,3" reserve
  // room for at most 3. Taking the smaller bound keeps a huge count with little text from
  // reserving memory for nothing.
  out.reserve(std::min(count, text.size() / 2 + 1));
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
  };
  skipSpace();
  while (i < text.size()) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    // The parse is 64 bits wide, so 4294967296 is read and then caught by the range test; a number
    // past 64 bits sets ec instead.
    if (ec != std::errc() || v > 0xFFFFFFFFull) {
      error = "CSV tile data must be whole numbers from 0 to 2^32-1, separated by commas";
      return false;
    }
    if (out.size() == count) {
      error = "CSV tile data holds more than the " + Blocks(count);
      return false;
    }
    out.push_back(static_cast<uint32_t>(v));
    i = static_cast<size_t>(end - text.data());
    skipSpace();
    if (i < text.size() && text[i] == ',') ++i;
    skipSpace();
  }
  if (out.size() != count) {
    error = "CSV tile data has " + std::to_string(out.size()) + " entries for the " + Blocks(count);
    return false;
  }
  return true;
}

// Mirrors DecodeBase64Tiles: each gid is written lowest byte first, whatever the machine's own
// order, so 0x80000005 becomes 5, 0, 0, 128 before compression and base64.
std::string EncodeBase64Tiles(const std::vector<uint32_t>& gids, TileCompression compression) {
  std::vector<uint8_t> bytes(gids.size() * 4);
  for (size_t i = 0; i < gids.size(); ++i)
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(gids[i] >> (8 * b));
  if (compression != TileCompression::None) bytes = Compress(bytes, compression);
  return EncodeBase64(bytes.data(), bytes.size());
}

// Breaks the line after each full row, keeping the comma before the break: the gids 1 to 6 at
// width 3 give "1,2,3," and then "4,5,6". A width of 0 or less puts everything on one line.
std::string EncodeCsvTiles(const std::vector<uint32_t>& gids, int width) {
  std::string out;
  for (size_t i = 0; i < gids.size(); ++i) {
    if (i > 0) out += (width > 0 && i % static_cast<size_t>(width) == 0) ? ",\n" : ",";
    out += std::to_string(gids[i]);
  }
  return out;
}

}  // namespace eng
