#include "Engine/Content/TiledMap.hpp"

#include <algorithm>
#include <limits>
#include <map>

#include "Engine/Content/TiledFormat.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"

namespace eng {
namespace {

constexpr uint32_t kFlipX = 0x80000000u;
constexpr uint32_t kFlipY = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
// The fourth bit only means something on hexagonal maps, but the editor keeps it.
constexpr uint32_t kFlagMask = 0xF0000000u;
constexpr uint32_t kGidMask = ~kFlagMask;
constexpr int kMaxTilePixels = 4096;
constexpr int kMaxTilesetColumns = 65536;
constexpr int kMaxGroupDepth = 32;
constexpr int kMaxPropertyDepth = 32;
// Tile entries decoded in all, every layer and chunk counted: as many as the largest file holds
// written out as a list, so compressed layers (and many chunks of them) unpack to no more than that.
constexpr long long kMaxMapTileEntries = 4 * kMaxMapCells;

class Reader {
 public:
  Reader(TiledMap& map, std::vector<std::string>& errors) : map_(map), errors_(errors) {}

  // A tileset or template file on its own, read as a map naming it would read it.
  bool ReadAlone(const std::string& path) {
    map_ = TiledMap{};
    map_.file = path;
    size_t errorsBefore = errors_.size();
    GuardContentReads(path, errors_, [&] {
      Json doc;
      if (!ReadDocument(path, doc)) return;
      JsonReader read(path, "");
      std::string type = doc.is_object() ? read.Text(doc, "type") : "";
      if (type == "template") {
        Template(path);
        return;
      }
      size_t slash = path.find_last_of('/');
      TiledTileset ts;
      Tileset(Json{{"firstgid", 1}, {"source", slash == std::string::npos ? path : path.substr(slash + 1)}}, path, read,
              ts);
    });
    return errors_.size() == errorsBefore;
  }

  bool Read(const std::string& path) {
    map_ = TiledMap{};
    map_.file = path;
    Json j;
    if (!ReadDocument(path, j)) return false;
    size_t errorsBefore = errors_.size();
    GuardContentReads(path, errors_, [&] { Map(j); });
    return errors_.size() == errorsBefore;
  }

 private:
  void Map(const Json& j) {
    const std::string& path = map_.file;
    JsonReader read(path, "");
    if (!j.is_object() || read.Text(j, "type", "map") != "map") read.Fail("not a map");
    std::string orientation = read.Text(j, "orientation", "orthogonal");
    if (orientation != "orthogonal") read.Fail("only orthogonal maps are supported (this one is " + orientation + ")");
    map_.width = read.Int(j, "width", 0, 0, kMaxMapTiles);
    map_.height = read.Int(j, "height", 0, 0, kMaxMapTiles);
    map_.tileWidth = read.Int(j, "tilewidth", 0, 0, kMaxTilePixels);
    map_.tileHeight = read.Int(j, "tileheight", 0, 0, kMaxTilePixels);
    map_.infinite = read.Bool(j, "infinite", false);
    if (map_.tileWidth <= 0 || map_.tileHeight <= 0) read.Fail("the map has no tile size");
    if (!map_.infinite && int64_t(map_.width) * int64_t(map_.height) > kMaxMapCells)
      read.Fail("the map is " + std::to_string(map_.width) + "x" + std::to_string(map_.height) +
                " tiles; a map holds at most " + std::to_string(kMaxMapCells) + " tiles");
    map_.properties = Properties(j, read);
    if (const Json* tilesets = read.List(j, "tilesets"))
      for (size_t i = 0; i < tilesets->size(); ++i) {
        TiledTileset ts;
        if (Tileset((*tilesets)[i], map_.file, read.Inside("tilesets[" + std::to_string(i) + "]"), ts))
          map_.tilesets.push_back(std::move(ts));
      }
    std::sort(map_.tilesets.begin(), map_.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    if (const Json* layers = read.List(j, "layers"))
      for (const auto& layer : *layers) Layer(layer, Vec2{}, Vec2{1, 1}, true, 0);
  }

  bool ReadDocument(const std::string& path, Json& out) {
    std::string error;
    if (!ReadTiledDocument(path, out, error)) {
      Error(path, error);
      return false;
    }
    return true;
  }

  static std::string ClassOf(const Json& j, const JsonReader& read) {
    // The editor wrote "class" for a while (1.9) and "type" before and after.
    std::string s = read.Text(j, "type");
    if (s.empty()) s = read.Text(j, "class");
    return s;
  }

  TiledProperties Properties(const Json& j, const JsonReader& read) {
    TiledProperties out;
    const Json* list = read.List(j, "properties");
    if (!list) return out;
    for (const auto& p : *list) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) read.Fail("a property without a name");
      TiledProperty prop;
      prop.name = p["name"].get<std::string>();
      JsonReader property = read.Inside(read.where() + " property '" + prop.name + "'");
      prop.type = property.Text(p, "type", "string");
      if (auto v = p.find("value"); v != p.end()) prop.value = prop.type == "list" ? ListValue(*v, property, 0) : *v;
      out.list.push_back(std::move(prop));
    }
    return out;
  }

  // A list property's items as plain values: each is written {"type", "value"} (a list in a list
  // holds its own items the same way), and a bare value stands for itself.
  static Json ListValue(const Json& items, const JsonReader& read, int depth) {
    if (!items.is_array()) read.Fail("value", "a list property holds a list of items");
    if (depth >= kMaxPropertyDepth) read.Fail("lists nest more than " + std::to_string(kMaxPropertyDepth) + " deep");
    Json out = Json::array();
    for (const auto& item : items) {
      if (!item.is_object() || !item.contains("value")) {
        out.push_back(item);
        continue;
      }
      const Json& v = item["value"];
      bool nested = item.contains("type") && item["type"] == "list";
      out.push_back(nested ? ListValue(v, read, depth + 1) : v);
    }
    return out;
  }

  // A map's (or a template's) tileset entry, embedded or naming a file relative to `fromFile`.
  bool Tileset(const Json& ref, const std::string& fromFile, const JsonReader& entry, TiledTileset& ts) {
    entry.Object(ref, "a tileset entry");
    ts.firstGid = entry.Int(ref, "firstgid", 0, 0, int(kGidMask));
    if (ts.firstGid <= 0) entry.Fail("a tileset without a firstgid");
    const Json* body = &ref;
    Json external;
    ts.file = fromFile;
    if (ref.contains("source")) {
      std::string source = entry.Text(ref, "source");
      std::string path = ResolveContentPath(fromFile, source);
      if (path.empty()) entry.Fail("source", "'" + source + "' is not a file under the content folder");
      if (!ReadDocument(path, external)) return false;
      if (!external.is_object() || JsonReader(path, "").Text(external, "type", "tileset") != "tileset")
        JsonReader(path, "").Fail("not a tileset");
      body = &external;
      ts.file = path;
    }
    JsonReader named(ts.file, "tileset");
    ts.name = named.Text(*body, "name");
    JsonReader read(ts.file, "tileset '" + ts.name + "'");
    ts.tileWidth = read.Int(*body, "tilewidth", 0, 0, kMaxTilePixels);
    ts.tileHeight = read.Int(*body, "tileheight", 0, 0, kMaxTilePixels);
    ts.tileCount = read.Int(*body, "tilecount", 0, 0, int(kGidMask));
    ts.columns = read.Int(*body, "columns", 0, 0, kMaxTilesetColumns);
    ts.margin = read.Int(*body, "margin", 0, 0, kMaxTilePixels);
    ts.spacing = read.Int(*body, "spacing", 0, 0, kMaxTilePixels);
    ts.properties = Properties(*body, read);
    if (const Json* tiles = read.List(*body, "tiles")) {
      for (const auto& t : *tiles) {
        if (!t.is_object()) continue;
        TiledTile tile;
        tile.id = read.Int(t, "id", 0, 0, int(kGidMask));
        JsonReader tileRead = read.Inside(read.where() + " tile " + std::to_string(tile.id));
        tile.type = ClassOf(t, tileRead);
        tile.properties = Properties(t, tileRead);
        ts.tiles.push_back(std::move(tile));
      }
    }
    return true;
  }

  void Layer(const Json& j, Vec2 parentOffset, Vec2 parentParallax, bool parentVisible, int groupDepth) {
    if (!j.is_object()) return;
    JsonReader named(map_.file, "layer");
    std::string name = named.Text(j, "name");
    JsonReader read(map_.file, "layer '" + name + "'");
    std::string type = read.Text(j, "type");
    Vec2 offset =
        parentOffset + Vec2{read.Float(j, "offsetx", 0, kMaxMapPixels), read.Float(j, "offsety", 0, kMaxMapPixels)};
    bool visible = read.Bool(j, "visible", true) && parentVisible;
    Vec2 parallax{parentParallax.x * read.Float(j, "parallaxx", 1), parentParallax.y * read.Float(j, "parallaxy", 1)};
    if (type == "group") {
      if (groupDepth >= kMaxGroupDepth) read.Fail("groups nest more than " + std::to_string(kMaxGroupDepth) + " deep");
      if (const Json* layers = read.List(j, "layers"))
        for (const auto& child : *layers) Layer(child, offset, parallax, visible, groupDepth + 1);
    } else if (type == "tilelayer") {
      TiledTileLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.opacity = read.Float(j, "opacity", 1);
      layer.offset = offset;
      layer.parallax = parallax;
      layer.tint = read.Text(j, "tintcolor");
      layer.properties = Properties(j, read);
      TileEncoding encoding;
      encoding.name = read.Text(j, "encoding");
      if (!encoding.name.empty() && encoding.name != "csv" && encoding.name != "base64")
        read.Fail("encoding", "tile data is written as csv or base64, not '" + encoding.name + "'");
      std::string compression = read.Text(j, "compression");
      if (!ParseTileCompression(compression, encoding.compression))
        read.Fail("compression", "tile data is compressed with zlib, gzip or zstd, not '" + compression + "'");
      if (const Json* chunks = read.List(j, "chunks")) {
        for (size_t i = 0; i < chunks->size(); ++i) {
          const Json& c = (*chunks)[i];
          JsonReader chunk = read.Inside(read.where() + " chunks[" + std::to_string(i) + "]");
          chunk.Object(c, "a chunk");
          Cells(c, chunk.Int(c, "x", 0, -kMaxMapTiles, kMaxMapTiles), chunk.Int(c, "y", 0, -kMaxMapTiles, kMaxMapTiles),
                chunk.Int(c, "width", 0, 0, kMaxMapTiles), chunk.Int(c, "height", 0, 0, kMaxMapTiles), encoding, layer,
                chunk);
        }
      } else {
        Cells(j, 0, 0, read.Int(j, "width", 0, 0, kMaxMapTiles), read.Int(j, "height", 0, 0, kMaxMapTiles), encoding,
              layer, read);
      }
      map_.tileLayers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
      TiledObjectLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.offset = offset;
      layer.parallax = parallax;
      layer.properties = Properties(j, read);
      if (const Json* objects = read.List(j, "objects"))
        for (const auto& o : *objects) Object(o, layer, read);
      map_.objectLayers.push_back(std::move(layer));
    } else if (type != "imagelayer") {
      Error(map_.file, read.where() + ": unknown layer type '" + type + "'");
    }
  }

  struct TileEncoding {
    std::string name;  // "", "csv" or "base64"
    TileCompression compression = TileCompression::None;
  };

  // One block of tile data: a whole finite layer or one chunk of an infinite one.
  void Cells(const Json& block, int x0, int y0, int w, int h, const TileEncoding& encoding, TiledTileLayer& layer,
             const JsonReader& read) {
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (expected > static_cast<size_t>(kMaxMapCells))
      read.Fail("a block of " + std::to_string(w) + "x" + std::to_string(h) + " tiles; a map holds at most " +
                std::to_string(kMaxMapCells));
    tileEntries_ += static_cast<long long>(expected);
    if (tileEntries_ > kMaxMapTileEntries)
      read.Fail("the map's tile layers hold more than " + std::to_string(kMaxMapTileEntries) +
                " tiles in all (empty ones counted)");
    auto data = block.find("data");
    std::vector<uint32_t> gids;
    if (data != block.end() && data->is_array()) {
      gids.reserve(std::min(data->size(), expected));
      for (const auto& g : *data) {
        long long v = 0;
        if (!JsonToInteger(g, 0, 0xFFFFFFFFll, v))
          read.Fail("data", "tile data must be whole numbers from 0 to 2^32-1");
        gids.push_back(static_cast<uint32_t>(v));
      }
    } else if (data != block.end() && data->is_string()) {
      std::string error;
      const std::string& text = data->get_ref<const std::string&>();
      bool ok = encoding.name == "csv" ? DecodeCsvTiles(text, expected, gids, error)
                                       : DecodeBase64Tiles(text, encoding.compression, expected, gids, error);
      if (!ok) read.Fail("data", error);
    } else {
      read.Fail("no tile data");
    }
    if (w <= 0 || gids.size() != expected)
      read.Fail("tile data has " + std::to_string(gids.size()) + " entries for " + std::to_string(w) + "x" +
                std::to_string(h) + " tiles");
    for (size_t i = 0; i < gids.size(); ++i) {
      uint32_t raw = gids[i];
      uint32_t gid = raw & ~kFlagMask;
      if (gid == 0) continue;
      TiledCell cell;
      cell.x = x0 + static_cast<int>(i % static_cast<size_t>(w));
      cell.y = y0 + static_cast<int>(i / static_cast<size_t>(w));
      cell.gid = gid;
      cell.flipX = raw & kFlipX;
      cell.flipY = raw & kFlipY;
      cell.flipDiagonal = raw & kFlipDiagonal;
      layer.cells.push_back(cell);
    }
  }

  void Object(const Json& instance, TiledObjectLayer& layer, const JsonReader& layerRead) {
    if (!instance.is_object()) return;
    Json merged;
    if (instance.contains("template")) {
      JsonReader named = layerRead.Inside(layerRead.where() + " object");
      std::string what = layerRead.where() + " object " +
                         std::to_string(named.Int(instance, "id", 0, 0, std::numeric_limits<int>::max()));
      if (!WithTemplate(instance, layerRead.Inside(what), merged)) return;
    }
    const Json& j = merged.is_null() ? instance : merged;
    TiledObject o;
    JsonReader named = layerRead.Inside(layerRead.where() + " object");
    o.id = named.Int(j, "id", 0, 0, std::numeric_limits<int>::max());
    o.name = named.Text(j, "name");
    std::string what =
        layerRead.where() + " object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
    JsonReader read = layerRead.Inside(what);
    o.type = ClassOf(j, read);
    o.x = read.Float(j, "x", 0, kMaxMapPixels);
    o.y = read.Float(j, "y", 0, kMaxMapPixels);
    o.width = read.Float(j, "width", 0, kMaxMapPixels);
    o.height = read.Float(j, "height", 0, kMaxMapPixels);
    o.rotation = read.Float(j, "rotation", 0);
    o.point = read.Bool(j, "point", false);
    o.visible = read.Bool(j, "visible", true);
    if (j.contains("gid")) {
      uint32_t raw = read.Uint32(j, "gid", 0);
      o.gid = raw & ~kFlagMask;
      o.flipX = raw & kFlipX;
      o.flipY = raw & kFlipY;
    }
    o.properties = Properties(j, read);
    layer.objects.push_back(std::move(o));
  }

  // An object of one of the editor's templates (.tx / .tj) is the template's
  // object with the instance's own settings over it: what the instance leaves
  // out, the template decides, properties one by one.
  bool WithTemplate(const Json& instance, const JsonReader& read, Json& merged) {
    std::string source = read.Text(instance, "template");
    std::string path = ResolveContentPath(map_.file, source);
    if (path.empty()) read.Fail("template", "'" + source + "' is not a file under the content folder");
    const LoadedTemplate* t = Template(path);
    if (!t) return false;
    merged = t->object;
    if (t->tilesetFirstGid > 0 && merged.contains("gid") && !instance.contains("gid")) {
      // The template counts its tile in its own tileset; the map counts it in the map's copy of that tileset.
      uint32_t raw = static_cast<uint32_t>(merged["gid"].get<long long>());
      uint32_t local = (raw & kGidMask) - static_cast<uint32_t>(t->tilesetFirstGid);
      merged["gid"] = (raw & kFlagMask) | (static_cast<uint32_t>(MapFirstGid(*t, read)) + local);
    }
    for (auto it = instance.begin(); it != instance.end(); ++it)
      if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
    if (const Json* own = read.List(instance, "properties")) {
      Json list =
          merged.contains("properties") && merged["properties"].is_array() ? merged["properties"] : Json::array();
      for (const auto& p : *own) {
        auto same = std::find_if(list.begin(), list.end(), [&p](const Json& q) {
          return p.is_object() && q.is_object() && p.contains("name") && q.contains("name") && p["name"] == q["name"];
        });
        if (same != list.end())
          *same = p;
        else
          list.push_back(p);
      }
      merged["properties"] = std::move(list);
    }
    return true;
  }

  struct LoadedTemplate {
    std::string file;
    Json object;
    int tilesetFirstGid = 0;  // the template's own count for its tileset; 0 without one
    TiledTileset tileset;     // that tileset, read
  };

  // A template file, read once per map and checked on its own, so a problem in it names the template.
  const LoadedTemplate* Template(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.file.empty() ? nullptr : &it->second;
    LoadedTemplate& t = templates_[path];
    Json doc;
    if (!ReadDocument(path, doc)) return nullptr;
    JsonReader read(path, "template");
    if (!doc.is_object() || read.Text(doc, "type", "template") != "template" || !doc.contains("object"))
      read.Fail("not an object template");
    read.Object(doc["object"], "the template's object");
    if (doc["object"].contains("template")) read.Fail("a template's object cannot be made from another template");
    if (doc.contains("tileset")) {
      if (!Tileset(doc["tileset"], path, read.Inside("template tileset"), t.tileset)) return nullptr;
      t.tilesetFirstGid = t.tileset.firstGid;
    }
    TiledObjectLayer scratch;
    Object(doc["object"], scratch, read);
    t.object = doc["object"];
    t.file = path;
    return &t;
  }

  // Where the template's tileset starts in this map: the map's own entry for that file, or a new entry
  // after the last (the editor adds it when it saves; a map written otherwise may lack it).
  int MapFirstGid(const LoadedTemplate& t, const JsonReader& read) {
    for (const auto& ts : map_.tilesets)
      if (ts.file == t.tileset.file) return ts.firstGid;
    int64_t next = 1;
    for (const auto& ts : map_.tilesets)
      next = std::max<int64_t>(next, int64_t(ts.firstGid) + std::max(ts.tileCount, 1));
    if (next > int64_t(kGidMask)) read.Fail("no room for the template's tileset among the map's");
    TiledTileset added = t.tileset;
    added.firstGid = static_cast<int>(next);
    map_.tilesets.push_back(std::move(added));
    return static_cast<int>(next);
  }

  void Error(const std::string& file, const std::string& message) { errors_.push_back(file + ": " + message); }

  TiledMap& map_;
  std::vector<std::string>& errors_;
  std::map<std::string, LoadedTemplate> templates_;
  long long tileEntries_ = 0;
};

}  // namespace

const TiledProperty* TiledProperties::Find(std::string_view name) const {
  for (const auto& p : list)
    if (p.name == name) return &p;
  return nullptr;
}

std::string TiledProperties::Text(std::string_view name, const std::string& fallback) const {
  const TiledProperty* p = Find(name);
  return (p && p->value.is_string()) ? p->value.get<std::string>() : fallback;
}

const TiledTile* TiledTileset::Tile(int localId) const {
  for (const auto& t : tiles)
    if (t.id == localId) return &t;
  return nullptr;
}

const TiledTileset* TiledMap::TilesetOf(uint32_t gid) const {
  const TiledTileset* found = nullptr;
  for (const auto& ts : tilesets)
    if (static_cast<uint32_t>(ts.firstGid) <= gid) found = &ts;
  return found;
}

bool LoadTiledMap(const std::string& path, TiledMap& map, std::vector<std::string>& errors) {
  return Reader(map, errors).Read(path);
}

bool CheckTiledFile(const std::string& path, std::vector<std::string>& errors) {
  TiledMap scratch;
  return Reader(scratch, errors).ReadAlone(path);
}

std::string ResolveContentPath(const std::string& fromFile, const std::string& relative) {
  if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return "";
  std::vector<std::string> parts;
  auto push = [&parts](const std::string& text, bool dropLast) -> bool {
    size_t start = 0;
    std::vector<std::string> pieces;
    while (start <= text.size()) {
      size_t slash = text.find('/', start);
      if (slash == std::string::npos) slash = text.size();
      pieces.push_back(text.substr(start, slash - start));
      start = slash + 1;
    }
    if (dropLast && !pieces.empty()) pieces.pop_back();
    for (const auto& p : pieces) {
      if (p.empty() || p == ".") continue;
      if (p == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else {
        parts.push_back(p);
      }
    }
    return true;
  };
  if (!push(fromFile, true) || !push(relative, false) || parts.empty()) return "";
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return NormalContentPath(out);
}

}  // namespace eng
