/*
 * Turns a parsed tile map into JSON game objects and a flat list of collider rectangles. Tile
 * layers and the merged colliders become children of one map root, while map objects become
 * separate entries after it. The origin is worked out first, because tile cells and object
 * positions are both measured from it. Collision cells are gathered from the tile layers and
 * merged only when the last layer has been read. Problems are appended to a shared error list and
 * the import carries on, so one run can report many; only a map that spreads too wide stops early.
 * Success means that the list did not grow.
 */
#include "Engine/Content/TiledImport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>
#include <unordered_map>

#include "Engine/Content/CellMerge.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"

namespace eng {
namespace {

// Cuts at the first dot of the file name, not the last, so "Maps/town.v2.tmx" gives "town". A dot
// in a folder name has no effect, since the folder part is removed first.
std::string FileStem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Json Vec3Json(float x, float y, float z = 0) { return Json::array({x, y, z}); }

// The editor writes colours as "#AARRGGBB" or "#RRGGBB"; content reads "#RRGGBBAA".
bool EditorColourToContent(const std::string& in, std::string& out) {
  // The digit check starts after the first character, which the two cases below compare with '#'.
  // Where false is returned `out` is untouched, and the tint code relies on that to keep its
  // default.
  if (in.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
  if (in.size() == 7 && in[0] == '#') {
    out = in;
    return true;
  }
  if (in.size() == 9 && in[0] == '#') {
    // The alpha pair moves from the front to the back: "#80FF0000" becomes "#FF000080".
    out = '#';  // appended: gcc 12 warns (-Wrestrict) of "#" + string here in release builds
    out += in.substr(3);
    out += in.substr(1, 2);
    return true;
  }
  return false;
}

// Does one import. It keeps references to the map, the placement, the output and the error list,
// so these must outlive it. The gathered cells, extents and reported messages are not reset, so
// Run is meant to be called once per instance.
class Importer {
 public:
  Importer(const TiledMap& map, const MapPlacement& placement, ImportedMap& out, std::vector<std::string>& errors)
      : map_(map), placement_(placement), out_(out), errors_(errors) {}

  bool Run() {
    size_t before = errors_.size();
    // A missing or negative scale falls back to 32, which also keeps the divisions by ppu_ away
    // from zero.
    ppu_ = placement_.pixelsPerUnit > 0 ? placement_.pixelsPerUnit : 32;
    tileUnits_ = {map_.tileWidth / ppu_, map_.tileHeight / ppu_};
    FindOrigin();
    if (!TilesFitTheMapLimit()) return false;

    Json root = {{"name", "Map " + FileStem(map_.file)},
                 {"position", Vec3Json(placement_.position.x, placement_.position.y, placement_.position.z)},
                 {"children", Json::array()}};
    int order = 0;
    for (const auto& layer : map_.tileLayers) {
      // The order number advances even for a layer that yields no object, so a layer's default
      // sorting order is its position among the map's tile layers. Hiding a layer does not
      // renumber the others.
      TileLayerObject(layer, order++, root["children"]);
      // Runs for hidden layers too, so an invisible layer can still supply colliders.
      CollectCollision(layer);
    }
    // Has to follow the loop: cells of several layers may share a collision key and are merged
    // together.
    Colliders(root["children"]);
    out_.objects.push_back(std::move(root));
    // These objects are siblings of the root rather than children, which is why MapObject adds the
    // placement position itself.
    for (const auto& layer : map_.objectLayers)
      for (const auto& object : layer.objects) MapObject(layer, object);
    return errors_.size() == before;
  }

 private:
  // The map's bottom-left corner, in editor tiles: the cell just below and
  // left of everything (for a finite map, simply its size).
  void FindOrigin() {
    // originBottom_ is one past the lowest row, because editor rows count downwards. A finite map
    // 10 tiles high gives 10, whether or not its bottom rows hold tiles.
    originX_ = 0;
    originBottom_ = map_.height;
    if (!map_.infinite) return;
    bool any = false;
    for (const auto& layer : map_.tileLayers)
      for (const auto& c : layer.cells) {
        if (!any || c.x < originX_) originX_ = c.x;
        if (!any || c.y + 1 > originBottom_) originBottom_ = c.y + 1;
        any = true;
      }
    if (!any) originBottom_ = 0;
    // A second pass, since the extents need the final origin. With x from -3 to 4 and y from -2 to
    // 5, the origin is -3 and the bottom 6, so both extents come to 8. Cells of all tile layers
    // count, so the layers share one size.
    for (const auto& layer : map_.tileLayers)
      for (const auto& c : layer.cells) {
        extentX_ = std::max(extentX_, c.x - originX_ + 1);
        extentY_ = std::max(extentY_, originBottom_ - c.y);
      }
  }

  // The tiles of every layer together span at most kMaxMapTiles along each axis and
  // kMaxMapCells in all: the collider merge works on a grid of that area.
  bool TilesFitTheMapLimit() {
    // Measures the cells actually present, hidden layers included, and not the map's stated size.
    // A map without tiles passes.
    bool any = false;
    long long minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& layer : map_.tileLayers)
      for (const auto& c : layer.cells) {
        if (!any || c.x < minX) minX = c.x;
        if (!any || c.x > maxX) maxX = c.x;
        if (!any || c.y < minY) minY = c.y;
        if (!any || c.y > maxY) maxY = c.y;
        any = true;
      }
    if (!any) return true;
    long long w = maxX - minX + 1, h = maxY - minY + 1;
    // Both sides are checked before the product, so w * h is only computed from values already
    // within the side limit.
    if (w <= kMaxMapTiles && h <= kMaxMapTiles && w * h <= kMaxMapCells) return true;
    Error("the tiles spread over " + std::to_string(w) + "x" + std::to_string(h) + " tiles; a map spans at most " +
          std::to_string(kMaxMapTiles) + " along each side and " + std::to_string(kMaxMapCells) + " tiles in all");
    return false;
  }

  // Editor pixels → units relative to the map root.
  Vec2 ToLocal(float px, float py) const {
    // Flips the y axis: editor pixels grow downwards, units grow upwards. In a finite map of 10
    // rows of 32 pixels at 32 pixels per unit, py = 320 gives 0 and py = 0 gives 10.
    return {(px - static_cast<float>(originX_ * map_.tileWidth)) / ppu_,
            (static_cast<float>(originBottom_ * map_.tileHeight) - py) / ppu_};
  }
  // The same flip for whole cells. The extra -1 is there because a cell is named by its lower
  // edge: with 10 rows, row 9 becomes 0 and row 0 becomes 9.
  GridCell ToGrid(const TiledCell& c) const { return {c.x - originX_, originBottom_ - 1 - c.y}; }

  std::string Where(const TiledTileLayer& layer) const { return "layer '" + layer.name + "'"; }
  void Error(const std::string& message) { errors_.push_back(map_.file + ": " + message); }

  // ---- Tiles ----

  std::string SheetOf(const TiledTileset& ts) {
    // A sheet given by the placement wins over the tileset's own 'sheet' property. A property of
    // type "file" is resolved against the tileset's file; a plain text one is taken as a content
    // path already, and TileSprite checks either result. An empty result means that no sheet was
    // named.
    if (auto it = placement_.tilesetSheets.find(ts.name); it != placement_.tilesetSheets.end()) return it->second;
    const TiledProperty* p = ts.properties.Find("sheet");
    if (!p || !p->value.is_string()) return "";
    std::string sheet = p->value.get<std::string>();
    if (p->type == "file") return ResolveContentPath(ts.file, sheet);
    return sheet;
  }

  // Frame names by the pixel position of their top-left corner in a sheet's image.
  struct SheetIndex {
    // Stays false when the sheet could not be read or has no "frames" object, which TileSprite
    // reports differently from a sheet that merely lacks a matching frame.
    bool readable = false;
    std::map<std::pair<int, int>, std::string> byCorner;
  };

  const SheetIndex& Sheet(const std::string& path) {
    // The entry is made before reading, so a sheet that fails is remembered too and is not read
    // again for each tile. Returned references stay valid as more sheets are added, because map
    // nodes do not move.
    auto [it, fresh] = sheets_.try_emplace(path);
    if (!fresh) return it->second;
    Json j;
    std::string error;
    if (!ReadContentJson(path, j, error) || !j.is_object() || !j.contains("frames") || !j["frames"].is_object())
      return it->second;
    it->second.readable = true;
    // A frame that is not as a sheet writes it is the sprite loader's to report; here it only cannot match.
    for (auto f = j["frames"].begin(); f != j["frames"].end(); ++f) {
      if (!f->is_object() || !f->contains("rect")) continue;
      const Json& rect = (*f)["rect"];
      // Only the corner (the first two numbers) is matched; the frame's width and height are not
      // compared with the tile's. If two frames share a corner, the one met first keeps it.
      long long x = 0, y = 0;
      if (rect.is_array() && rect.size() == 4 && JsonToInteger(rect[0], 0, INT32_MAX, x) &&
          JsonToInteger(rect[1], 0, INT32_MAX, y))
        it->second.byCorner.try_emplace({int(x), int(y)}, f.key());
    }
    return it->second;
  }

  // The sprite a tile shows, "<sheet>#<frame>"; empty (with the error given) when it has none.
  std::string TileSprite(const TiledTileset& ts, int localId, const std::string& where) {
    std::string sheet = SheetOf(ts);
    if (sheet.empty()) {
      Once(where + ": tileset '" + ts.name + "' names no sprite sheet (give it a 'sheet' property)");
      return "";
    }
    if (!IsContentPath(sheet)) {
      Once(where + ": tileset '" + ts.name + "': sprite sheet '" + sheet + "' is not a file under the content folder");
      return "";
    }
    // An explicit 'frame' property is used before the sheet is opened, so the name is passed on
    // without being looked up there.
    std::string frame;
    if (const TiledTile* tile = ts.Tile(localId)) frame = tile->properties.Text("frame");
    if (!frame.empty()) return sheet + "#" + frame;
    const SheetIndex& index = Sheet(sheet);
    if (!index.readable) {
      Once(where + ": tileset '" + ts.name + "': sprite sheet '" + sheet + "' cannot be read");
      return "";
    }
    // Also guards the division and remainder by `columns` below.
    if (ts.columns <= 0) {
      Once(where + ": tileset '" + ts.name + "' tile " + std::to_string(localId) +
           ": a tileset of separate images needs a 'frame' property on each tile");
      return "";
    }
    // In 64 bits: a tile far down a tileset of large tiles lies past what an int holds, and simply has no frame.
    int64_t px = int64_t(ts.margin) + int64_t(localId % ts.columns) * (int64_t(ts.tileWidth) + ts.spacing);
    int64_t py = int64_t(ts.margin) + int64_t(localId / ts.columns) * (int64_t(ts.tileHeight) + ts.spacing);
    auto it = px <= INT32_MAX && py <= INT32_MAX ? index.byCorner.find({int(px), int(py)}) : index.byCorner.end();
    if (it == index.byCorner.end()) {
      Once(where + ": tileset '" + ts.name + "' tile " + std::to_string(localId) + ": sheet '" + sheet +
           "' has no frame at (" + std::to_string(px) + ", " + std::to_string(py) +
           ") (give the tile a 'frame' property)");
      return "";
    }
    return sheet + "#" + it->second;
  }

  void Once(const std::string& message) {
    // Repeats are recognised by their exact text for the whole import. Messages that include the
    // layer name are therefore given once per layer, others once per map.
    if (reported_.insert(message).second) Error(message);
  }

  void TileLayerObject(const TiledTileLayer& layer, int order, Json& children) {
    // A skipped layer gets no object at all, not an empty one.
    if (!layer.visible || layer.cells.empty()) return;
    spriteOfGid_.clear();  // a problem with a tile is reported for each layer that shows it
    Json cells = Json::array();
    for (const auto& c : layer.cells) {
      const TiledTileset* ts = map_.TilesetOf(c.gid);
      if (!ts) {
        Once(Where(layer) + ": tile " + std::to_string(c.gid) + " belongs to no tileset");
        continue;
      }
      // Once per tile kind: finding a sprite resolves paths and searches the sheet, and a layer repeats a few tiles.
      auto known = spriteOfGid_.find(c.gid);
      // An empty sprite is cached as well: its error has been given, and later cells with the same
      // gid are just left out of the drawing. They can still collide, since collision is collected
      // separately.
      if (known == spriteOfGid_.end())
        known =
            spriteOfGid_.emplace(c.gid, TileSprite(*ts, static_cast<int>(c.gid) - ts->firstGid, Where(layer))).first;
      const std::string& sprite = known->second;
      if (sprite.empty()) continue;
      GridCell g = ToGrid(c);
      Json cell = {{"x", g.x}, {"y", g.y}, {"sprite", sprite}};
      if (c.flipX) cell["flipX"] = true;
      if (c.flipY) cell["flipY"] = true;
      if (c.flipDiagonal) cell["flipDiagonal"] = true;
      cells.push_back(std::move(cell));
    }
    // An infinite map has no fixed size, so the extents found by FindOrigin stand in for width and
    // height; ToGrid has already moved its cells to start at 0.
    Json fields = {{"tileSize", Json::array({tileUnits_.x, tileUnits_.y})},
                   {"width", map_.infinite ? extentX_ : map_.width},
                   {"height", map_.infinite ? extentY_ : map_.height},
                   {"cells", std::move(cells)},
                   {"sortingLayer", layer.properties.Text("sortingLayer", "Default")},
                   {"sortingOrder", order}};
    // The property replaces the layer's position as sorting order. A value of another type is
    // reported and the position is kept.
    if (const TiledProperty* p = layer.properties.Find("sortingOrder")) {
      if (p->value.is_number_integer())
        fields["sortingOrder"] = p->value;
      else
        Error(Where(layer) + ": 'sortingOrder' must be an int property");
    }
    // The editor keeps a layer's tint on the layer; older maps of ours set it as a property.
    std::string editorTint = layer.tint;
    if (const TiledProperty* p = layer.properties.Find("tintcolor"); editorTint.empty() && p && p->value.is_string())
      editorTint = p->value.get<std::string>();
    std::string tint = "#ffffffff";
    if (!editorTint.empty() && !EditorColourToContent(editorTint, tint))
      Error(Where(layer) + ": tint '" + editorTint + "' is not a colour (#RRGGBB or #AARRGGBB)");
    // Brings the tint to eight digits, so that the opacity code can read four pairs and the
    // comparison with opaque white works.
    if (tint.size() == 7) tint += "ff";
    if (layer.opacity < 1) {
      // Fold the layer's opacity into the tint's alpha.
      float rgba[4] = {1, 1, 1, 1};
      // Pair i starts at character 1 + 2 * i, and the digits were validated above, so stoi has
      // valid hex to read. "#ff800080" at opacity 0.5 gives about 1, 0.502, 0, 0.251.
      for (int i = 0; i < 4; ++i) rgba[i] = static_cast<float>(std::stoi(tint.substr(1 + 2 * i, 2), nullptr, 16)) / 255;
      fields["color"] = Json::array({rgba[0], rgba[1], rgba[2], rgba[3] * std::clamp(layer.opacity, 0.0f, 1.0f)});
    } else if (tint != "#ffffffff") {
      fields["color"] = tint;
    }
    // The offset is in pixels with y down, so y is negated. The position is relative to the map
    // root.
    children.push_back({{"name", layer.name},
                        {"position", Vec3Json(layer.offset.x / ppu_, -layer.offset.y / ppu_)},
                        {"components", Json::array({{{"type", "TileLayer"}, {"fields", std::move(fields)}}})}});
  }

  // ---- Colliders ----

  struct CollisionKey {
    // Cells may be merged only when they have the same kind and the same layer offset: layers with
    // different offsets do not line up on one grid.
    TileCollision kind;
    float offsetX, offsetY;
    bool operator<(const CollisionKey& o) const {
      return std::tie(kind, offsetX, offsetY) < std::tie(o.kind, o.offsetX, o.offsetY);
    }
  };

  void CollectCollision(const TiledTileLayer& layer) {
    TileCollision layerKind = TileCollision::None;
    bool layerDecides = false;
    // A valid 'collision' on the layer decides for all its cells, and the tiles' own 'collision'
    // is then not read. With an unknown word the error is given, layerKind stays None and the
    // tiles decide.
    if (const TiledProperty* p = layer.properties.Find("collision")) {
      layerDecides = p->value.is_string() && ParseTileCollision(p->value.get<std::string>(), layerKind);
      if (!layerDecides) Error(Where(layer) + ": 'collision' must be one of ground, wall, platform, ledge, none");
    }
    for (const auto& c : layer.cells) {
      TileCollision kind = layerKind;
      bool ledge = false;
      const TiledTileset* ts = map_.TilesetOf(c.gid);
      const TiledTile* tile = ts ? ts->Tile(static_cast<int>(c.gid) - ts->firstGid) : nullptr;
      if (tile) {
        const TiledProperty* p = tile->properties.Find("collision");
        if (p && !layerDecides) {
          kind = TileCollision::None;
          if (!p->value.is_string() || !ParseTileCollision(p->value.get<std::string>(), kind))
            Once("tileset '" + ts->name + "' tile " + std::to_string(tile->id) +
                 ": 'collision' must be one of ground, wall, platform, ledge, none");
        }
        // A ledge is added to the cell's kind rather than replacing it: a tile with ledge = true
        // on a "wall" layer yields both a wall and a ledge cell. A layer set to "none" turns
        // ledges off as well.
        if (const TiledProperty* l = tile->properties.Find("ledge"); l && l->value.is_boolean())
          ledge = l->value.get<bool>() && !(layerDecides && layerKind == TileCollision::None);
      }
      if (kind != TileCollision::None) cells_[CollisionKey{kind, layer.offset.x, layer.offset.y}].push_back(ToGrid(c));
      // A cell whose kind is already Ledge was added on the line above, so it is not added to the
      // same list again.
      if (ledge && kind != TileCollision::Ledge)
        cells_[CollisionKey{TileCollision::Ledge, layer.offset.x, layer.offset.y}].push_back(ToGrid(c));
    }
  }

  void Colliders(Json& children) {
    // Rectangles are merged per key, then regrouped by kind, so layers with different offsets
    // still end up in one child object per kind. Both groupings use ordered maps, which keeps the
    // output order stable from run to run.
    std::map<TileCollision, std::vector<MapColliderRect>> byKind;
    for (const auto& [key, cells] : cells_) {
      Vec2 offset{key.offsetX / ppu_, -key.offsetY / ppu_};
      for (const CellRect& r : MergeCells(cells)) {
        MapColliderRect rect;
        rect.kind = key.kind;
        // With 16-pixel tiles at 32 pixels per unit a tile is 0.5 units, so a run of 4 tiles from
        // cell (2, 1) has min (1, 0.5) and size (2, 0.5). A layer offset of 8 pixels down lowers
        // min.y by 0.25. The placement position is not included, here or in out_.colliders.
        rect.min = Vec2{r.x * tileUnits_.x, r.y * tileUnits_.y} + offset;
        rect.size = {r.width * tileUnits_.x, r.height * tileUnits_.y};
        out_.colliders.push_back(rect);
        byKind[key.kind].push_back(rect);
      }
    }
    for (const auto& [kind, rects] : byKind)
      children.push_back({{"name", std::string("Colliders ") + TileCollisionName(kind)},
                          {"tag", TileCollisionTag(kind)},
                          {"layer", TileCollisionLayer(kind)},
                          {"components", Json::array({TileCollidersComponent(kind, rects)})}});
  }

  // ---- Objects ----

  std::string TemplateOf(const TiledObject& o, const std::string& where) {
    // The 'template' property comes before the object's class. An empty result means either a
    // plain object or an error already given; MapObject still writes the object in both cases.
    if (const TiledProperty* p = o.properties.Find("template")) {
      if (!p->value.is_string() || p->value.get<std::string>().empty()) {
        Error(where + ": 'template' must name a template file");
        return "";
      }
      std::string path = p->value.get<std::string>();
      if (p->type == "file") {
        std::string resolved = ResolveContentPath(map_.file, path);
        if (resolved.empty()) Error(where + ": template '" + path + "' is not a file under the content folder");
        return resolved;
      }
      if (!IsContentPath(path)) {
        Error(where + ": template '" + path + "' is not a file under the content folder");
        return "";
      }
      return path;
    }
    if (o.type.empty()) return "";
    // A class may be a full template path, used as it stands; otherwise "Enemy" becomes
    // "Templates/Enemy.template.json".
    if (EndsWith(o.type, ".template.json")) return o.type;
    return "Templates/" + o.type + ".template.json";
  }

  // A property's value as content would write it for a field.
  bool FieldValue(const TiledProperty& p, Json& out, const std::string& where) {
    const std::string& t = p.type;
    // These types already hold the JSON that a field takes. The cases below need translating;
    // where false is returned the error has been given and the caller leaves the field unset.
    if (t == "int" || t == "float" || t == "bool" || t == "string" || t == "class" || t == "list") {
      out = p.value;
      return true;
    }
    if (t == "color") {
      std::string colour;
      if (!p.value.is_string() || !EditorColourToContent(p.value.get<std::string>(), colour)) {
        Error(where + " property '" + p.name + "': no colour set");
        return false;
      }
      out = colour;
      return true;
    }
    if (t == "file") {
      std::string path = p.value.is_string() ? p.value.get<std::string>() : "";
      // An empty path is a deliberate "no file" and becomes null. A path that does not resolve
      // comes back empty and is refused below; testing `path` first matters, since a null could
      // not be read as text.
      out = path.empty() ? Json(nullptr) : Json(ResolveContentPath(map_.file, path));
      if (!path.empty() && out.get<std::string>().empty()) {
        Error(where + " property '" + p.name + "': '" + path + "' is not a file under the content folder");
        return false;
      }
      return true;
    }
    if (t == "object") {
      long long id = 0;
      if (!p.value.is_null() && !JsonToInteger(p.value, 0, INT32_MAX, id)) {
        Error(where + " property '" + p.name + "': an object property holds the id of an object of this map");
        return false;
      }
      // Id 0 and null both mean "no object". Other ids become a reference such as
      // "tiled-object-7", the same text MapObject writes as that object's id.
      out = id == 0 ? Json(nullptr) : Json{{"ref", ObjectId(int(id))}};
      return true;
    }
    Error(where + " property '" + p.name + "': properties of type '" + t + "' are not read");
    return false;
  }

  // Used for both the ids and the references to them, so the two must keep sharing this one form.
  static std::string ObjectId(int id) { return "tiled-object-" + std::to_string(id); }

  Vec2 Anchor(const TiledObject& o) const {
    // Offsets from the editor's (x, y) to our anchor, in editor pixels (y down).
    float dx = 0, dy = 0;
    // A point is its own anchor; a tile object is anchored at the middle of its bottom edge and
    // other shapes at their centre. An unrotated 32x64 rectangle at (100, 50) gives (116, 82).
    if (o.point) {
    } else if (o.gid != 0) {
      dx = o.width / 2;  // a tile object's (x, y) is its bottom-left corner
    } else {
      dx = o.width / 2;
      dy = o.height / 2;
    }
    // The editor turns an object about its (x, y), clockwise on screen.
    float a = o.rotation * kDegToRad;
    // With y pointing down, this ordinary rotation turns clockwise on screen. Turned by 90
    // degrees, the same rectangle's offset (16, 32) becomes (-32, 16), giving (68, 66).
    float rx = dx * std::cos(a) - dy * std::sin(a);
    float ry = dx * std::sin(a) + dy * std::cos(a);
    return {o.x + rx, o.y + ry};
  }

  // A property that sets something on an object's copy (what MapObject reads), as against one that
  // describes a tile in a tile layer (collision, ledge, frame).
  static bool IsObjectSetting(const std::string& name) {
    // Keep this in step with the names MapObject handles: a setting missing here would work on an
    // object but would not be inherited from its tile.
    return name == "template" || name == "name" || name == "tag" || name == "layer" || name == "active" ||
           name.find('.') != std::string::npos;
  }

  // A tile object stands for its tile: the tile's class and object settings are its defaults, as the
  // editor shows them, and the object's own win.
  TiledObject WithTileDefaults(const TiledObject& o) {
    // Works on a copy, so the map stays as read. A tile property is inherited only if the object
    // has none of that name, so no setting is applied twice.
    TiledObject out = o;
    const TiledTileset* ts = o.gid ? map_.TilesetOf(o.gid) : nullptr;
    const TiledTile* tile = ts ? ts->Tile(static_cast<int>(o.gid) - ts->firstGid) : nullptr;
    if (!tile) return out;
    if (out.type.empty()) out.type = tile->type;
    std::vector<TiledProperty> inherited;
    for (const auto& p : tile->properties.list)
      if (IsObjectSetting(p.name) && !o.properties.Find(p.name)) inherited.push_back(p);
    out.properties.list.insert(out.properties.list.begin(), inherited.begin(), inherited.end());
    return out;
  }

  void MapObject(const TiledObjectLayer& layer, const TiledObject& placed) {
    // Tile defaults must be merged before TemplateOf, because the class or the template may come
    // from the tile.
    const TiledObject o = WithTileDefaults(placed);
    std::string where =
        "layer '" + layer.name + "' object " + std::to_string(o.id) + (o.name.empty() ? "" : " '" + o.name + "'");
    std::string tmpl = TemplateOf(o, where);
    Json j = Json::object();
    if (!tmpl.empty()) j["template"] = tmpl;
    j["id"] = ObjectId(o.id);
    if (!o.name.empty())
      j["name"] = o.name;
    else if (tmpl.empty())
      j["name"] = "Object";
    Vec2 anchor = Anchor(o) + layer.offset;
    Vec2 local = ToLocal(anchor.x, anchor.y);
    j["position"] = Vec3Json(placement_.position.x + local.x, placement_.position.y + local.y, placement_.position.z);
    // A horizontal flip is expressed as a half turn about the y axis. The z angle is negated
    // because the editor counts clockwise as positive, so its 90 becomes -90.
    float yTurn = (o.gid != 0 && o.flipX) ? 180.0f : 0.0f;
    if (o.rotation != 0 || yTurn != 0) j["rotation"] = Vec3Json(0, yTurn, -o.rotation);

    Json fields = Json::object();
    for (const auto& p : o.properties.list) {
      if (p.name == "template") continue;
      if (p.name == "name" || p.name == "tag" || p.name == "layer") {
        if (!p.value.is_string())
          Error(where + " property '" + p.name + "': must be text");
        else
          j[p.name] = p.value;
        continue;
      }
      if (p.name == "active") {
        if (!p.value.is_boolean())
          Error(where + " property 'active': must be a bool");
        else
          j["active"] = p.value;
        continue;
      }
      // The name is split at the first dot, and both parts must be non-empty: "Health.max" sets
      // "max" under "Health", and "A.b.c" sets "b.c" under "A".
      size_t dot = p.name.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == p.name.size()) {
        Error(where + " property '" + p.name +
              "': not a setting this importer knows (component fields are written 'Kind.field')");
        continue;
      }
      // Also reached when the template was named but refused, so one bad template can bring a
      // further error for each component property.
      if (tmpl.empty()) {
        Error(where + " property '" + p.name + "': only copies of a template have component fields to set");
        continue;
      }
      Json value;
      if (FieldValue(p, value, where)) fields[p.name.substr(0, dot)][p.name.substr(dot + 1)] = value;
    }
    if (!fields.empty()) j["fields"] = std::move(fields);
    out_.objects.push_back(std::move(j));
  }

  const TiledMap& map_;
  const MapPlacement& placement_;
  ImportedMap& out_;
  std::vector<std::string>& errors_;
  float ppu_ = 32;
  Vec2 tileUnits_{1, 1};
  // In editor tiles, and possibly negative on an infinite map.
  int originX_ = 0, originBottom_ = 0;
  // Filled for infinite maps only; they stay 0 for finite ones, which use the map's own size.
  int extentX_ = 0, extentY_ = 0;
  // Filled by CollectCollision in grid coordinates and read by Colliders. A cell covered by two
  // layers with the same key is listed twice.
  std::map<CollisionKey, std::vector<GridCell>> cells_;
  std::map<std::string, SheetIndex> sheets_;
  // Valid for one layer at a time; an empty string marks a tile without a usable sprite.
  std::unordered_map<uint32_t, std::string> spriteOfGid_;
  std::set<std::string> reported_;
};

}  // namespace

// The match is exact and case-sensitive. On failure `out` keeps its value, which CollectCollision
// relies on.
bool ParseTileCollision(const std::string& word, TileCollision& out) {
  static const std::pair<const char*, TileCollision> kWords[] = {{"none", TileCollision::None},
                                                                 {"ground", TileCollision::Ground},
                                                                 {"wall", TileCollision::Wall},
                                                                 {"platform", TileCollision::Platform},
                                                                 {"ledge", TileCollision::Ledge}};
  for (const auto& [w, kind] : kWords)
    if (word == w) {
      out = kind;
      return true;
    }
  return false;
}

// The switch has no default, so compilers that warn about unhandled enumerators can point here
// when a kind is added. The tag and layer functions below follow the same pattern.
const char* TileCollisionName(TileCollision kind) {
  switch (kind) {
    case TileCollision::Ground:
      return "Ground";
    case TileCollision::Wall:
      return "Wall";
    case TileCollision::Platform:
      return "Platform";
    case TileCollision::Ledge:
      return "Ledge";
    case TileCollision::None:
      break;
  }
  return "None";
}

// Platforms share the "Ground" tag, so code that tests the tag treats both alike;
// TileCollisionLayer still tells them apart.
const char* TileCollisionTag(TileCollision kind) {
  switch (kind) {
    case TileCollision::Ground:
    case TileCollision::Platform:
      return "Ground";
    case TileCollision::Wall:
      return "Wall";
    case TileCollision::Ledge:
      return "Ledge";
    case TileCollision::None:
      break;
  }
  return "Untagged";
}

const char* TileCollisionLayer(TileCollision kind) {
  switch (kind) {
    case TileCollision::Ground:
      return "Ground";
    case TileCollision::Platform:
      return "Platform";
    case TileCollision::Wall:
      return "Wall";
    case TileCollision::Ledge:
      return "Ledge";
    case TileCollision::None:
      break;
  }
  return "Default";
}

Json TileCollidersComponent(TileCollision kind, const std::vector<MapColliderRect>& rects) {
  Json list = Json::array();
  for (const auto& r : rects) {
    // Map rectangles store their lowest corner, while the component takes centres: min (1, 0.5)
    // with size (2, 0.5) gives centre (2, 0.75).
    Vec2 centre = r.min + r.size * 0.5f;
    list.push_back({{"center", Json::array({centre.x, centre.y})}, {"size", Json::array({r.size.x, r.size.y})}});
  }
  Json fields = {{"rectangles", std::move(list)}};
  // Ledges become triggers and platforms one-way; ground and wall set neither field.
  if (kind == TileCollision::Ledge) fields["isTrigger"] = true;
  if (kind == TileCollision::Platform) fields["oneWay"] = true;
  return {{"type", "TilemapCollider2D"}, {"fields", std::move(fields)}};
}

bool ImportTiledMap(const TiledMap& map, const MapPlacement& placement, ImportedMap& out,
                    std::vector<std::string>& errors) {
  // Earlier output is discarded, but earlier errors are kept and do not count against this import.
  // When false is returned `out` may be partly filled, so check the result before using it.
  out = ImportedMap{};
  size_t before = errors.size();
  // Run's own result can be ignored, because each of its failures also adds an error and the count
  // below shows it.
  GuardContentReads(map.file, errors, [&] { Importer(map, placement, out, errors).Run(); });
  return errors.size() == before;
}

}  // namespace eng
