#include "Engine/Content/TiledMap.hpp"

#include <algorithm>
#include <limits>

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

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class Reader {
 public:
  Reader(TiledMap& map, std::vector<std::string>& errors) : map_(map), errors_(errors) {}

  bool Read(const std::string& path) {
    map_ = TiledMap{};
    map_.file = path;
    Json j;
    if (!ReadJsonFile(path, j)) return false;
    size_t errorsBefore = errors_.size();
    GuardContentReads(path, errors_, [&] { Map(j); });
    return errors_.size() == errorsBefore;
  }

 private:
  void Map(const Json& j) {
    const std::string& path = map_.file;
    JsonReader read(path, "");
    if (!j.is_object() || read.Text(j, "type", "map") != "map") read.Fail("not a map exported as JSON");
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
      for (size_t i = 0; i < tilesets->size(); ++i)
        Tileset((*tilesets)[i], read.Inside("tilesets[" + std::to_string(i) + "]"));
    std::sort(map_.tilesets.begin(), map_.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    if (const Json* layers = read.List(j, "layers"))
      for (const auto& layer : *layers) Layer(layer, Vec2{}, true, 0);
  }

  bool ReadJsonFile(const std::string& path, Json& out) {
    if (EndsWith(path, ".tmx") || EndsWith(path, ".tsx")) {
      Error(path, "XML map files are not read; export the map (or tileset) as JSON (.tmj / .tsj)");
      return false;
    }
    std::string error;
    if (!ReadContentJson(path, out, error)) {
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
      if (auto v = p.find("value"); v != p.end()) prop.value = *v;
      out.list.push_back(std::move(prop));
    }
    return out;
  }

  void Tileset(const Json& ref, const JsonReader& entry) {
    entry.Object(ref, "a tileset entry");
    TiledTileset ts;
    ts.firstGid = entry.Int(ref, "firstgid", 0, 0, int(kGidMask));
    if (ts.firstGid <= 0) entry.Fail("a tileset without a firstgid");
    const Json* body = &ref;
    Json external;
    ts.file = map_.file;
    if (ref.contains("source")) {
      std::string source = entry.Text(ref, "source");
      std::string path = ResolveContentPath(map_.file, source);
      if (path.empty()) entry.Fail("source", "'" + source + "' is not a file under the content folder");
      if (!ReadJsonFile(path, external)) return;
      if (!external.is_object()) JsonReader(path, "").Fail("not a tileset");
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
    map_.tilesets.push_back(std::move(ts));
  }

  void Layer(const Json& j, Vec2 parentOffset, bool parentVisible, int groupDepth) {
    if (!j.is_object()) return;
    JsonReader named(map_.file, "layer");
    std::string name = named.Text(j, "name");
    JsonReader read(map_.file, "layer '" + name + "'");
    std::string type = read.Text(j, "type");
    Vec2 offset =
        parentOffset + Vec2{read.Float(j, "offsetx", 0, kMaxMapPixels), read.Float(j, "offsety", 0, kMaxMapPixels)};
    bool visible = read.Bool(j, "visible", true) && parentVisible;
    if (type == "group") {
      if (groupDepth >= kMaxGroupDepth) read.Fail("groups nest more than " + std::to_string(kMaxGroupDepth) + " deep");
      if (const Json* layers = read.List(j, "layers"))
        for (const auto& child : *layers) Layer(child, offset, visible, groupDepth + 1);
    } else if (type == "tilelayer") {
      TiledTileLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.opacity = read.Float(j, "opacity", 1);
      layer.offset = offset;
      layer.properties = Properties(j, read);
      std::string compression = read.Text(j, "compression");
      if (!compression.empty())
        read.Fail("tile data is compressed (" + compression +
                  "); set the layer format to CSV or uncompressed Base64 in the map properties");
      if (const Json* chunks = read.List(j, "chunks")) {
        for (size_t i = 0; i < chunks->size(); ++i) {
          const Json& c = (*chunks)[i];
          JsonReader chunk = read.Inside(read.where() + " chunks[" + std::to_string(i) + "]");
          chunk.Object(c, "a chunk");
          Cells(c, chunk.Int(c, "x", 0, -kMaxMapTiles, kMaxMapTiles), chunk.Int(c, "y", 0, -kMaxMapTiles, kMaxMapTiles),
                chunk.Int(c, "width", 0, 0, kMaxMapTiles), chunk.Int(c, "height", 0, 0, kMaxMapTiles), layer, chunk);
        }
      } else {
        Cells(j, 0, 0, read.Int(j, "width", 0, 0, kMaxMapTiles), read.Int(j, "height", 0, 0, kMaxMapTiles), layer,
              read);
      }
      map_.tileLayers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
      TiledObjectLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.offset = offset;
      layer.properties = Properties(j, read);
      if (const Json* objects = read.List(j, "objects"))
        for (const auto& o : *objects) Object(o, layer, read);
      map_.objectLayers.push_back(std::move(layer));
    } else if (type != "imagelayer") {
      Error(map_.file, read.where() + ": unknown layer type '" + type + "'");
    }
  }

  // One block of tile data: a whole finite layer or one chunk of an infinite one.
  void Cells(const Json& block, int x0, int y0, int w, int h, TiledTileLayer& layer, const JsonReader& read) {
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (expected > static_cast<size_t>(kMaxMapCells))
      read.Fail("a block of " + std::to_string(w) + "x" + std::to_string(h) + " tiles; a map holds at most " +
                std::to_string(kMaxMapCells));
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
      if (!DecodeBase64Gids(data->get<std::string>(), gids)) read.Fail("data", "tile data is not valid base64");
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

  static bool DecodeBase64Gids(const std::string& text, std::vector<uint32_t>& out) {
    auto value = [](char c) -> int {
      if (c >= 'A' && c <= 'Z') return c - 'A';
      if (c >= 'a' && c <= 'z') return c - 'a' + 26;
      if (c >= '0' && c <= '9') return c - '0' + 52;
      if (c == '+') return 62;
      if (c == '/') return 63;
      return -1;
    };
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
      if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
      int v = value(c);
      if (v < 0) return false;
      buffer = (buffer << 6) | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFF));
      }
    }
    if (bytes.size() % 4 != 0) return false;
    for (size_t i = 0; i < bytes.size(); i += 4)
      out.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                    uint32_t(bytes[i + 3]) << 24);
    return true;
  }

  void Object(const Json& j, TiledObjectLayer& layer, const JsonReader& layerRead) {
    if (!j.is_object()) return;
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
    if (j.contains("template")) {
      Error(map_.file, what +
                           ": the editor's own object templates are not read; "
                           "detach it, or name one of ours in a 'template' property");
      return;
    }
    if (j.contains("gid")) {
      uint32_t raw = read.Uint32(j, "gid", 0);
      o.gid = raw & ~kFlagMask;
      o.flipX = raw & kFlipX;
      o.flipY = raw & kFlipY;
    }
    o.properties = Properties(j, read);
    layer.objects.push_back(std::move(o));
  }

  void Error(const std::string& file, const std::string& message) { errors_.push_back(file + ": " + message); }

  TiledMap& map_;
  std::vector<std::string>& errors_;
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
