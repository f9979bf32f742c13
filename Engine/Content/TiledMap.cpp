#include "Engine/Content/TiledMap.hpp"

#include <algorithm>
#include <fstream>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"

namespace eng {
namespace {

constexpr uint32_t kFlipX = 0x80000000u;
constexpr uint32_t kFlipY = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
// The fourth bit only means something on hexagonal maps, but the editor keeps it.
constexpr uint32_t kFlagMask = 0xF0000000u;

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
    if (!j.is_object() || j.value("type", std::string("map")) != "map") {
      Error(path, "not a map exported as JSON");
      return false;
    }
    std::string orientation = j.value("orientation", std::string("orthogonal"));
    if (orientation != "orthogonal") {
      Error(path, "only orthogonal maps are supported (this one is " + orientation + ")");
      return false;
    }
    map_.width = IntOf(j, "width");
    map_.height = IntOf(j, "height");
    map_.tileWidth = IntOf(j, "tilewidth");
    map_.tileHeight = IntOf(j, "tileheight");
    map_.infinite = j.value("infinite", false);
    if (map_.tileWidth <= 0 || map_.tileHeight <= 0) {
      Error(path, "the map has no tile size");
      return false;
    }
    map_.properties = Properties(j, path, "map");
    size_t errorsBefore = errors_.size();
    if (auto it = j.find("tilesets"); it != j.end() && it->is_array())
      for (const auto& ts : *it) Tileset(ts);
    std::sort(map_.tilesets.begin(), map_.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    if (auto it = j.find("layers"); it != j.end() && it->is_array())
      for (const auto& layer : *it) Layer(layer, Vec2{}, true);
    return errors_.size() == errorsBefore;
  }

 private:
  bool ReadJsonFile(const std::string& path, Json& out) {
    if (EndsWith(path, ".tmx") || EndsWith(path, ".tsx")) {
      Error(path, "XML map files are not read; export the map (or tileset) as JSON (.tmj / .tsj)");
      return false;
    }
    std::ifstream in(Assets().FullPath(path));
    if (!in) {
      Error(path, "file not found (" + Assets().FullPath(path) + ")");
      return false;
    }
    out = Json::parse(in, nullptr, false);
    if (out.is_discarded()) {
      Error(path, "not valid JSON");
      return false;
    }
    return true;
  }

  static int IntOf(const Json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<int>() : 0;
  }
  static float FloatOf(const Json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : 0.0f;
  }
  static std::string ClassOf(const Json& j) {
    // The editor wrote "class" for a while (1.9) and "type" before and after.
    std::string s = j.value("type", std::string());
    if (s.empty()) s = j.value("class", std::string());
    return s;
  }

  TiledProperties Properties(const Json& j, const std::string& file, const std::string& where) {
    TiledProperties out;
    auto it = j.find("properties");
    if (it == j.end()) return out;
    if (!it->is_array()) {
      Error(file, where + ": 'properties' must be a list");
      return out;
    }
    for (const auto& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        Error(file, where + ": a property without a name");
        continue;
      }
      TiledProperty prop;
      prop.name = p["name"];
      prop.type = p.value("type", std::string("string"));
      prop.value = p.value("value", Json());
      out.list.push_back(std::move(prop));
    }
    return out;
  }

  void Tileset(const Json& ref) {
    if (!ref.is_object()) {
      Error(map_.file, "a tileset entry must be an object");
      return;
    }
    TiledTileset ts;
    ts.firstGid = IntOf(ref, "firstgid");
    if (ts.firstGid <= 0) {
      Error(map_.file, "a tileset without a firstgid");
      return;
    }
    const Json* body = &ref;
    Json external;
    ts.file = map_.file;
    if (auto src = ref.find("source"); src != ref.end()) {
      std::string path = src->is_string() ? ResolveContentPath(map_.file, *src) : "";
      if (path.empty()) {
        Error(map_.file, "tileset source '" + (src->is_string() ? src->get<std::string>() : "") +
                             "' is not a file under the content folder");
        return;
      }
      if (!ReadJsonFile(path, external)) return;
      if (!external.is_object()) {
        Error(path, "not a tileset");
        return;
      }
      body = &external;
      ts.file = path;
    }
    ts.name = body->value("name", std::string());
    ts.tileWidth = IntOf(*body, "tilewidth");
    ts.tileHeight = IntOf(*body, "tileheight");
    ts.tileCount = IntOf(*body, "tilecount");
    ts.columns = IntOf(*body, "columns");
    ts.margin = IntOf(*body, "margin");
    ts.spacing = IntOf(*body, "spacing");
    ts.properties = Properties(*body, ts.file, "tileset '" + ts.name + "'");
    if (auto tiles = body->find("tiles"); tiles != body->end() && tiles->is_array()) {
      for (const auto& t : *tiles) {
        if (!t.is_object()) continue;
        TiledTile tile;
        tile.id = IntOf(t, "id");
        tile.type = ClassOf(t);
        tile.properties = Properties(t, ts.file, "tileset '" + ts.name + "' tile " + std::to_string(tile.id));
        ts.tiles.push_back(std::move(tile));
      }
    }
    map_.tilesets.push_back(std::move(ts));
  }

  void Layer(const Json& j, Vec2 parentOffset, bool parentVisible) {
    if (!j.is_object()) return;
    std::string type = j.value("type", std::string());
    std::string name = j.value("name", std::string());
    Vec2 offset = parentOffset + Vec2{FloatOf(j, "offsetx"), FloatOf(j, "offsety")};
    bool visible = parentVisible && j.value("visible", true);
    std::string where = "layer '" + name + "'";
    if (type == "group") {
      if (auto it = j.find("layers"); it != j.end() && it->is_array())
        for (const auto& child : *it) Layer(child, offset, visible);
    } else if (type == "tilelayer") {
      TiledTileLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.opacity = j.contains("opacity") ? FloatOf(j, "opacity") : 1.0f;
      layer.offset = offset;
      layer.properties = Properties(j, map_.file, where);
      if (auto chunks = j.find("chunks"); chunks != j.end() && chunks->is_array()) {
        for (const auto& c : *chunks)
          if (c.is_object())
            Cells(j, c.value("data", Json()), IntOf(c, "x"), IntOf(c, "y"), IntOf(c, "width"), IntOf(c, "height"),
                  layer, where);
      } else {
        Cells(j, j.value("data", Json()), 0, 0, IntOf(j, "width"), IntOf(j, "height"), layer, where);
      }
      map_.tileLayers.push_back(std::move(layer));
    } else if (type == "objectgroup") {
      TiledObjectLayer layer;
      layer.name = name;
      layer.visible = visible;
      layer.offset = offset;
      layer.properties = Properties(j, map_.file, where);
      if (auto objects = j.find("objects"); objects != j.end() && objects->is_array())
        for (const auto& o : *objects) Object(o, layer, where);
      map_.objectLayers.push_back(std::move(layer));
    } else if (type != "imagelayer") {
      Error(map_.file, where + ": unknown layer type '" + type + "'");
    }
  }

  // One block of tile data: a whole finite layer or one chunk of an infinite one.
  void Cells(const Json& layerJson, const Json& data, int x0, int y0, int w, int h, TiledTileLayer& layer,
             const std::string& where) {
    std::string compression = layerJson.value("compression", std::string());
    if (!compression.empty()) {
      Error(map_.file, where + ": tile data is compressed (" + compression +
                           "); set the layer format to CSV or uncompressed Base64 in the map properties");
      return;
    }
    std::vector<uint32_t> gids;
    if (data.is_array()) {
      gids.reserve(data.size());
      for (const auto& g : data) gids.push_back(g.is_number() ? g.get<uint32_t>() : 0);
    } else if (data.is_string()) {
      if (!DecodeBase64Gids(data.get<std::string>(), gids)) {
        Error(map_.file, where + ": tile data is not valid base64");
        return;
      }
    } else {
      Error(map_.file, where + ": no tile data");
      return;
    }
    if (w <= 0 || gids.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
      Error(map_.file, where + ": tile data has " + std::to_string(gids.size()) + " entries for " + std::to_string(w) +
                           "x" + std::to_string(h) + " tiles");
      return;
    }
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

  void Object(const Json& j, TiledObjectLayer& layer, const std::string& where) {
    if (!j.is_object()) return;
    TiledObject o;
    o.id = IntOf(j, "id");
    o.name = j.value("name", std::string());
    o.type = ClassOf(j);
    o.x = FloatOf(j, "x");
    o.y = FloatOf(j, "y");
    o.width = FloatOf(j, "width");
    o.height = FloatOf(j, "height");
    o.rotation = FloatOf(j, "rotation");
    o.point = j.value("point", false);
    o.visible = j.value("visible", true);
    std::string what = where + " object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
    if (j.contains("template")) {
      Error(map_.file, what +
                           ": the editor's own object templates are not read; "
                           "detach it, or name one of ours in a 'template' property");
      return;
    }
    if (auto g = j.find("gid"); g != j.end() && g->is_number()) {
      uint32_t raw = g->get<uint32_t>();
      o.gid = raw & ~kFlagMask;
      o.flipX = raw & kFlipX;
      o.flipY = raw & kFlipY;
    }
    o.properties = Properties(j, map_.file, what);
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
  return out;
}

}  // namespace eng
