// Converts the map editor's files between its two formats and re-encodes
// tile layers:
//
//   shardfall_mapconv IN OUT [--layers csv|base64|zlib|gzip|zstd] [--with-externals]
//
// IN and OUT are maps (.tmx / .tmj), tilesets (.tsx / .tsj) or object
// templates (.tx / .tj); each file's extension says its format. Paths the file
// holds (tileset and template sources, images, file properties) are rewritten
// relative to OUT's folder, so OUT may live elsewhere. --layers sets how tile
// data is written (a JSON file writes "csv" as a plain list); without it each
// layer keeps its own. --with-externals also converts the tilesets and
// templates the file names into OUT's format, next to OUT, and points the
// references at them.
//
// IN is read by the game's own reader (the same XML rules and limits), so a
// file the converter accepts is one the game reads as it reads the original.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Content/TiledFormat.hpp"
#include "Engine/Core/Json.hpp"

namespace fs = std::filesystem;
using eng::Json;
using eng::TileCompression;

namespace {

// Reads a map, tileset or template into one JSON tree, edits that tree in place and writes it out
// as JSON or XML, the output name deciding which. Main fills the options and hands them to the
// converter, whose File step first rewrites paths, then re-encodes tile data, then writes.
// Rewriting paths can call File again for a tileset or template the document names, so those are
// finished before the file that refers to them. The set of outputs already taken is shared by
// these nested calls and keeps each from being written twice. The XML writers only read the tree
// and rely on both edits being done.
struct Options {
  std::string in, out;
  // While this is true the two fields for encoding and compression are ignored and each layer's
  // own are used; --layers clears it.
  bool keepLayers = true;
  std::string encoding;  // "csv" or "base64"
  TileCompression compression = TileCompression::None;
  bool withExternals = false;
};

// Ends the process from any depth of nested conversions, with status 1. Externals already
// converted stay on disk, since they are written before the file that names them.
[[noreturn]] void Die(const std::string& message) {
  std::cerr << "shardfall_mapconv: " << message << "\n";
  std::exit(1);
}

// The length test comes first because the subtraction is unsigned: with a tail longer than the
// string it would wrap round to a huge offset.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- Paths ----

// `relative` (as written in a file in folder `from`) as written from folder `to`.
std::string Rebase(const std::string& relative, const fs::path& from, const fs::path& to) {
  // An empty path means nothing is named, and an absolute one holds from any folder, so both stay
  // as written.
  if (relative.empty() || relative[0] == '/') return relative;
  // The weak form also takes paths that do not exist yet, such as an output folder still to be
  // made. With no links involved, "../img/a.png" read in /maps/in and written for /maps/out/x
  // becomes /maps/img/a.png and then "../../img/a.png".
  fs::path target = fs::weakly_canonical(from / relative);
  return fs::relative(target, fs::weakly_canonical(to)).generic_string();
}

// Gives the name the extension of the wanted format: "trees.tsx" becomes "trees.tsj" for JSON and
// stays as it is for XML. A name with none of the listed extensions comes back unchanged.
std::string SwapExtension(const std::string& path, bool xml) {
  static const std::pair<const char*, const char*> kPairs[] = {{".tsj", ".tsx"}, {".tj", ".tx"}, {".tmj", ".tmx"}};
  for (const auto& [json, x] : kPairs) {
    if (xml && EndsWith(path, json)) return path.substr(0, path.size() - std::string(json).size()) + x;
    if (!xml && EndsWith(path, x)) return path.substr(0, path.size() - std::string(x).size()) + json;
  }
  if (!xml && EndsWith(path, ".json")) return path;
  return path;
}

class Converter {
 public:
  explicit Converter(const Options& o) : options_(o) {}

  // Converts one file, the one from the command line or an external reached from it. The tree is
  // complete before the output is opened, so a read or decoding error leaves an existing output
  // untouched.
  void File(const fs::path& in, const fs::path& out) {
    Json doc;
    std::string error;
    if (!eng::ReadTiledDocument(fs::absolute(in).string(), doc, error)) Die(in.string() + ": " + error);
    // Made absolute first because a bare file name has no parent folder of its own.
    const fs::path inDir = fs::absolute(in).parent_path(), outDir = fs::absolute(out).parent_path();
    const bool xml = eng::IsTiledXmlFile(out.string());
    // Paths goes first and may come back into File for externals; the tree and the folders are
    // locals, so the nested call does not disturb this one.
    Paths(doc, inDir, outDir, xml);
    Layers(doc, in.string(), xml);
    fs::create_directories(outDir);
    std::ofstream file(out, std::ios::binary);
    if (xml)
      file << WriteXml(doc);
    else
      file << doc.dump(1) << "\n";
    // One test after the write also catches an output that could not be opened, as writing to such
    // a stream leaves it failed.
    if (!file) Die(out.string() + ": cannot be written");
    std::cout << in.string() << " -> " << out.string() << "\n";
  }

 private:
  // Rewrites every path `doc` holds for its new folder (converting what it names when asked).
  void Paths(Json& doc, const fs::path& inDir, const fs::path& outDir, bool xml) {
    // Handles a reference to another Tiled file, which is either rebased or converted along with
    // this one. A holder without the key, such as an embedded tileset or an object made from no
    // template, is left alone.
    auto external = [&](Json& holder, const char* key) {
      if (!holder.is_object() || !holder.contains(key) || !holder[key].is_string()) return;
      std::string source = holder[key].get<std::string>();
      if (options_.withExternals) {
        fs::path from = inDir / source;
        // Only the file name is kept, so every converted external lands directly in the output
        // folder, whatever subfolder it came from.
        fs::path to = outDir / SwapExtension(fs::path(source).filename().string(), xml);
        // The name is recorded before the nested File call, so an external used by several files
        // is converted once and files naming each other cannot recurse without end. Where source
        // and target are the same file there is nothing to convert, and only the reference is
        // rewritten.
        if (fs::weakly_canonical(from) != fs::weakly_canonical(to) && done_.insert(to.string()).second) File(from, to);
        holder[key] = to.filename().string();
      } else {
        holder[key] = Rebase(source, inDir, outDir);
      }
    };
    // Images are never copied or converted, so their paths are rebased even with --with-externals.
    auto image = [&](Json& holder, const char* key) {
      if (holder.is_object() && holder.contains(key) && holder[key].is_string())
        holder[key] = Rebase(holder[key].get<std::string>(), inDir, outDir);
    };
    // Only properties typed "file" hold paths; a plain string that merely looks like a path must
    // stay as it is.
    auto properties = [&](Json& holder) {
      if (!holder.is_object() || !holder.contains("properties") || !holder["properties"].is_array()) return;
      for (auto& p : holder["properties"])
        if (p.is_object() && p.value("type", "") == "file" && p.contains("value") && p["value"].is_string() &&
            !p["value"].get<std::string>().empty())
          p["value"] = Rebase(p["value"].get<std::string>(), inDir, outDir);
    };
    auto tileset = [&](Json& ts) {
      external(ts, "source");
      image(ts, "image");
      properties(ts);
      // A tileset built from a collection of images has one image per tile instead of a shared
      // one, so both places are visited.
      if (ts.contains("tiles") && ts["tiles"].is_array())
        for (auto& t : ts["tiles"]) {
          image(t, "image");
          properties(t);
        }
    };
    auto object = [&](Json& o) {
      external(o, "template");
      properties(o);
    };
    // A std::function rather than a plain lambda, because group layers hold layers and the body
    // has to call itself by name.
    std::function<void(Json&)> layer = [&](Json& l) {
      properties(l);
      image(l, "image");
      if (l.contains("objects") && l["objects"].is_array())
        for (auto& o : l["objects"]) object(o);
      if (l.contains("layers") && l["layers"].is_array())
        for (auto& child : l["layers"]) layer(child);
    };
    // Each path must be visited exactly once, as Rebase reads its input relative to the old
    // folder. Going from /in/sub to /out, "a.png" becomes "../in/sub/a.png"; a second pass would
    // make that "../in/in/sub/a.png". The tileset step handles its own properties, hence the
    // either-or here.
    std::string type = doc.value("type", "");
    if (type == "tileset")
      tileset(doc);  // its properties among the rest
    else
      properties(doc);
    if (type == "template") {
      if (doc.contains("tileset")) tileset(doc["tileset"]);
      if (doc.contains("object")) object(doc["object"]);
    }
    if (doc.contains("tilesets") && doc["tilesets"].is_array())
      for (auto& ts : doc["tilesets"]) tileset(ts);
    if (doc.contains("layers") && doc["layers"].is_array())
      for (auto& l : doc["layers"]) layer(l);
  }

  // Decodes every tile layer's data and writes it as asked.
  void Layers(Json& doc, const std::string& file, bool xml) {
    const bool csvAsList = !xml;  // the JSON form holds CSV as a plain list
    std::function<void(Json&)> layer = [&](Json& l) {
      if (l.value("type", "") == "group" && l.contains("layers"))
        for (auto& child : l["layers"]) layer(child);
      if (l.value("type", "") != "tilelayer") return;
      // A JSON layer stored as a plain list has no encoding key; the empty string stands for that
      // and counts as csv when layers keep their own form.
      std::string encoding = l.value("encoding", "");
      TileCompression compression = TileCompression::None;
      if (!eng::ParseTileCompression(l.value("compression", ""), compression))
        Die(file + ": layer '" + l.value("name", "") + "': an unknown compression");
      std::string outEncoding = options_.keepLayers ? (encoding.empty() ? "csv" : encoding) : options_.encoding;
      TileCompression outCompression = options_.keepLayers ? compression : options_.compression;
      // Works on whatever holds the size and the data: the layer itself, or one chunk of an
      // infinite map.
      auto block = [&](Json& b) {
        int w = b.value("width", 0), h = b.value("height", 0);
        std::vector<uint32_t> gids;
        std::string error;
        // Negative sizes count as zero, and both factors are widened before multiplying, so a
        // large map cannot overflow int. The decoders are given this number as the tile count.
        size_t count = size_t(std::max(w, 0)) * size_t(std::max(h, 0));
        // This refers into the block, so it must not be read again once the data is replaced
        // below; by then the ids have been copied out.
        const Json& data = b["data"];
        if (data.is_array()) {
          // Ids are read as unsigned 32-bit values because Tiled keeps the flip flags in the
          // topmost bits.
          for (const auto& g : data) gids.push_back(g.get<uint32_t>());
        } else if (!(encoding == "csv"
                         ? eng::DecodeCsvTiles(data.get<std::string>(), count, gids, error)
                         : eng::DecodeBase64Tiles(data.get<std::string>(), compression, count, gids, error))) {
          Die(file + ": layer '" + l.value("name", "") + "': " + error);
        }
        if (outEncoding == "csv")
          b["data"] = csvAsList ? Json(gids) : Json(eng::EncodeCsvTiles(gids, w));
        else
          b["data"] = eng::EncodeBase64Tiles(gids, outCompression);
      };
      // The chunks of an infinite map share the encoding and compression named on their layer, so
      // both are worked out once, outside the block step.
      if (l.contains("chunks"))
        for (auto& c : l["chunks"]) block(c);
      else if (l.contains("data"))
        block(l);
      // The old keys described the old data, so they go and only what fits the new data is put
      // back. A zlib layer written with --layers csv ends up with neither key in JSON, and with
      // encoding "csv" alone in XML.
      l.erase("encoding");
      l.erase("compression");
      if (outEncoding == "base64" || !csvAsList) l["encoding"] = outEncoding;
      if (outEncoding == "base64" && outCompression != TileCompression::None)
        l["compression"] = eng::TileCompressionName(outCompression);
    };
    if (doc.contains("layers"))
      for (auto& l : doc["layers"]) layer(l);
  }

  // ---- Writing XML ----

  static std::string Text(const Json& v) {
    // Strings are returned directly because dump() would put them in quotes; numbers keep their
    // JSON spelling.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
  }
  // Tiled's XML writes its own switches, such as visible or infinite, as 1 and 0, while bool
  // properties use the words true and false. Text serves the latter.
  static std::string Flag(const Json& v) { return v.is_boolean() ? (v.get<bool>() ? "1" : "0") : Text(v); }

  // Attributes appear in the order of the keys given. A missing or null member writes nothing, so
  // a template instance's XML names only what the instance itself sets. The node is a light
  // handle, so passing it by value still changes the document.
  static void Attributes(pugi::xml_node n, const Json& j, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (j.contains(k) && !j[k].is_null()) n.append_attribute(k) = Text(j[k]).c_str();
  }

  // Writes one value in the shape its type needs, calling itself for the members of a class and
  // the items of a list.
  static void PropertyValue(pugi::xml_node n, const std::string& type, const Json& v) {
    if (type == "class") {
      pugi::xml_node props = n.append_child("properties");
      if (v.is_object())
        for (auto it = v.begin(); it != v.end(); ++it) {
          pugi::xml_node m = props.append_child("property");
          m.append_attribute("name") = it.key().c_str();
          // Class members are bare JSON values with no type beside them, so the type is read off
          // the value: 5 gives int, 1.5 gives float. The integer test must precede the general
          // number test, which is true for integers as well.
          std::string mtype = it->is_object()                                       ? "class"
                              : it->is_boolean()                                    ? "bool"
                              : it->is_number_integer() || it->is_number_unsigned() ? "int"
                              : it->is_number()                                     ? "float"
                                                                                    : "string";
          if (mtype != "string") m.append_attribute("type") = mtype.c_str();
          PropertyValue(m, mtype, *it);
        }
      return;
    }
    if (type == "list") {
      if (v.is_array())
        for (const auto& item : v) {
          pugi::xml_node i = n.append_child("item");
          // A list item normally carries its own type and value; a bare one is written as a
          // string.
          std::string itype = item.is_object() ? item.value("type", "string") : "string";
          i.append_attribute("type") = itype.c_str();
          if (item.is_object() && item.contains("propertytype"))
            i.append_attribute("propertytype") = Text(item["propertytype"]).c_str();
          PropertyValue(i, itype, item.is_object() ? item.value("value", Json()) : item);
        }
      return;
    }
    std::string text = v.is_null() ? "" : Text(v);
    // Text of several lines goes into the element's body, where Tiled's XML keeps it; anything
    // else becomes the value attribute.
    if (text.find('\n') != std::string::npos)
      n.text() = text.c_str();
    else
      n.append_attribute("value") = text.c_str();
  }

  static void Properties(pugi::xml_node parent, const Json& j) {
    // Leaves early so that no empty properties element is written.
    if (!j.contains("properties") || !j["properties"].is_array() || j["properties"].empty()) return;
    pugi::xml_node props = parent.append_child("properties");
    for (const auto& p : j["properties"]) {
      pugi::xml_node n = props.append_child("property");
      n.append_attribute("name") = Text(p.value("name", Json(""))).c_str();
      std::string type = p.value("type", "string");
      // String is the default type in the format, so it is left unsaid.
      if (type != "string") n.append_attribute("type") = type.c_str();
      if (p.contains("propertytype")) n.append_attribute("propertytype") = Text(p["propertytype"]).c_str();
      PropertyValue(n, type, p.value("value", Json()));
    }
  }

  static void Image(pugi::xml_node parent, const Json& j) {
    // JSON keeps the image and its size as flat members of the holder; XML wants a child element
    // with source, width and height.
    if (!j.contains("image")) return;
    pugi::xml_node image = parent.append_child("image");
    image.append_attribute("source") = Text(j["image"]).c_str();
    if (j.contains("imagewidth")) image.append_attribute("width") = Text(j["imagewidth"]).c_str();
    if (j.contains("imageheight")) image.append_attribute("height") = Text(j["imageheight"]).c_str();
  }

  static void Tileset(pugi::xml_node parent, const Json& ts) {
    pugi::xml_node n = parent.append_child("tileset");
    Attributes(n, ts, {"firstgid", "source"});
    // A reference holds just its first id and its source; everything else lives in the external
    // file.
    if (ts.contains("source")) return;
    Attributes(
        n, ts,
        {"name", "class", "tilewidth", "tileheight", "spacing", "margin", "tilecount", "columns", "objectalignment"});
    if (ts.contains("tileoffset")) Attributes(n.append_child("tileoffset"), ts["tileoffset"], {"x", "y"});
    Properties(n, ts);
    Image(n, ts);
    if (ts.contains("tiles"))
      for (const auto& t : ts["tiles"]) {
        pugi::xml_node tile = n.append_child("tile");
        Attributes(tile, t, {"id", "type", "class", "probability"});
        Properties(tile, t);
        Image(tile, t);
      }
  }

  static void Object(pugi::xml_node parent, const Json& o) {
    pugi::xml_node n = parent.append_child("object");
    Attributes(n, o, {"id", "template", "name", "type", "class", "gid", "x", "y", "width", "height", "rotation"});
    if (o.contains("visible")) n.append_attribute("visible") = Flag(o["visible"]).c_str();
    Properties(n, o);
    // JSON marks these shapes with a true member, XML with an empty child element.
    for (const char* shape : {"ellipse", "point", "capsule"})
      if (o.value(shape, false)) n.append_child(shape);
    // Points become one attribute, pairs parted by spaces: (0,0) and (16,8) give "0,0 16,8". A
    // missing coordinate is written as 0.
    for (const char* shape : {"polygon", "polyline"})
      if (o.contains(shape) && o[shape].is_array()) {
        std::string points;
        for (const auto& p : o[shape])
          points += (points.empty() ? "" : " ") + Text(p.value("x", Json(0))) + "," + Text(p.value("y", Json(0)));
        n.append_child(shape).append_attribute("points") = points.c_str();
      }
    if (o.contains("text") && o["text"].is_object()) {
      pugi::xml_node t = n.append_child("text");
      Attributes(t, o["text"], {"fontfamily", "pixelsize", "color", "halign", "valign"});
      if (o["text"].contains("wrap")) t.append_attribute("wrap") = Flag(o["text"]["wrap"]).c_str();
      t.text() = Text(o["text"].value("text", Json(""))).c_str();
    }
  }

  // Copies the data as it stands, so Layers must have run for XML output first: it turns lists of
  // ids into text and sets the encoding named here.
  static void Data(pugi::xml_node layer, const Json& l) {
    pugi::xml_node data = layer.append_child("data");
    Attributes(data, l, {"encoding", "compression"});
    auto fill = [](pugi::xml_node n, const Json& d) {
      std::string text(1, '\n');  // appended: gcc 12 warns (-Wrestrict) of a "\n" + string here
      text += Text(d);
      text += '\n';
      n.text() = text.c_str();
    };
    if (l.contains("chunks")) {
      for (const auto& c : l["chunks"]) {
        pugi::xml_node chunk = data.append_child("chunk");
        Attributes(chunk, c, {"x", "y", "width", "height"});
        fill(chunk, c["data"]);
      }
    } else if (l.contains("data")) {
      fill(data, l["data"]);
    }
  }

  static void Layer(pugi::xml_node parent, const Json& l) {
    std::string type = l.value("type", "");
    // Any type other than the three named is written as a group.
    const char* element = type == "tilelayer"     ? "layer"
                          : type == "objectgroup" ? "objectgroup"
                          : type == "imagelayer"  ? "imagelayer"
                                                  : "group";
    pugi::xml_node n = parent.append_child(element);
    Attributes(n, l, {"id", "name", "class", "color"});
    if (type == "tilelayer") Attributes(n, l, {"width", "height"});
    Attributes(n, l, {"offsetx", "offsety", "parallaxx", "parallaxy", "opacity", "tintcolor", "draworder"});
    // Layers are visible by default, so the attribute appears only for hidden ones.
    if (l.contains("visible") && !l["visible"].get<bool>()) n.append_attribute("visible") = "0";
    Properties(n, l);
    if (type == "tilelayer") Data(n, l);
    if (type == "imagelayer" && l.contains("image"))
      n.append_child("image").append_attribute("source") = Text(l["image"]).c_str();
    // Objects and child layers are written in array order, which keeps their stacking as it was.
    if (l.contains("objects"))
      for (const auto& o : l["objects"]) Object(n, o);
    if (l.contains("layers"))
      for (const auto& child : l["layers"]) Layer(n, child);
  }

  static std::string WriteXml(const Json& doc) {
    pugi::xml_document x;
    pugi::xml_node decl = x.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    // A document that names no type is written as a map.
    std::string type = doc.value("type", "map");
    if (type == "tileset") {
      pugi::xml_node ts = x.append_child("tileset");
      ts.append_attribute("version") = "1.10";
      // Tileset always appends an element of its own, but here the root must exist already with
      // its version. The element is therefore built in a throwaway document, and its attributes
      // and children are copied across.
      pugi::xml_document scratch;
      Tileset(scratch, doc);
      for (pugi::xml_attribute a : scratch.first_child().attributes()) ts.append_copy(a);
      for (pugi::xml_node c : scratch.first_child().children()) ts.append_copy(c);
    } else if (type == "template") {
      pugi::xml_node t = x.append_child("template");
      if (doc.contains("tileset")) Tileset(t, doc["tileset"]);
      if (doc.contains("object")) Object(t, doc["object"]);
    } else {
      pugi::xml_node m = x.append_child("map");
      m.append_attribute("version") = "1.10";
      Attributes(m, doc, {"class", "orientation", "renderorder", "width", "height", "tilewidth", "tileheight"});
      // Written even when the document lacks it, then as 0.
      m.append_attribute("infinite") = Flag(doc.value("infinite", Json(false))).c_str();
      Attributes(m, doc, {"backgroundcolor", "nextlayerid", "nextobjectid"});
      Properties(m, doc);
      if (doc.contains("tilesets"))
        for (const auto& ts : doc["tilesets"]) Tileset(m, ts);
      if (doc.contains("layers"))
        for (const auto& l : doc["layers"]) Layer(m, l);
    }
    std::ostringstream out;
    x.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
  }

 public:
  void Run() {
    // The main output is recorded first, so an external whose converted name would be the same
    // file is not written over it.
    done_.insert(fs::absolute(options_.out).string());
    File(options_.in, options_.out);
  }

 private:
  // Refers to the caller's options, which must outlive the converter; main keeps them until it
  // returns.
  const Options& options_;
  // Absolute paths of the outputs written or under way, as plain strings.
  std::set<std::string> done_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--layers" && i + 1 < argc) {
      std::string v = argv[++i];
      o.keepLayers = false;
      if (v == "csv" || v == "base64") {
        // Neither of these names a compression, so the field is left alone and stays at None when
        // --layers is given once.
        o.encoding = v;
      } else if (eng::ParseTileCompression(v, o.compression) && o.compression != TileCompression::None) {
        // Compressed tile data exists only as base64, so naming a compression picks the encoding
        // too: "zstd" means base64 with zstd. Names that parse as no compression are refused.
        o.encoding = "base64";
      } else {
        Die("--layers takes csv, base64, zlib, gzip or zstd (not " + v + ")");
      }
    } else if (a == "--with-externals") {
      o.withExternals = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << "shardfall_mapconv IN OUT [--layers csv|base64|zlib|gzip|zstd] [--with-externals]\n";
      return 0;
    } else {
      files.push_back(a);
    }
  }
  // Arguments not recognised above were taken as file names, so a mistyped option next to IN and
  // OUT makes three and ends the run here, before anything is written.
  if (files.size() != 2) Die("give the file to read and the file to write (--help says more)");
  o.in = files[0];
  o.out = files[1];
  Converter(o).Run();
  return 0;
}
