#pragma once
// Turns a Tiled map into scene objects, written in the content object format
// of Engine/Core/Template.hpp so they are built (and checked) exactly like a
// scene's own objects.
//
// Units: the map's bottom-left corner sits at the placement's position; one
// unit is `pixelsPerUnit` pixels (32: a 32×32 tile is one unit); y grows upwards.
//
// What becomes what:
//
// * A root object "Map <file name>" at the placement position holds the rest
//   of the map's static parts as children.
//
// * Each visible tile layer becomes a child with a TileLayer (the tiles for
//   the renderer), named after the layer. Layer properties: "sortingLayer"
//   (text, default "Default") and "sortingOrder" (int, default: the layer's
//   place among the map's tile layers, bottom first). Opacity and tint colour
//   carry over. Hidden layers are not drawn but still collide, so a map can
//   keep an invisible collision layer.
//
// * Sprites for tiles: a tileset names our sprite sheet in its property
//   "sheet" (e.g. "Sprites/Tiles/Jungle.sheet.json"; a file property is taken
//   relative to the tileset file), and the scene may swap sheets per tileset
//   name (MapPlacement::tilesetSheets). A tile shows the sheet frame named by
//   its property "frame", or else the frame that starts where the tile starts
//   in the tileset image: so a tileset made straight from a sheet's PNG needs
//   no per-tile settings at all.
//
// * Collision, per tile: its layer's property "collision" when the layer has
//   one, else the tile's own (tilesets give each tile its usual kind; a layer
//   overrides it, e.g. "none" for a backdrop drawn with ground tiles). Values
//   "ground", "wall", "platform" (one-way ground), "ledge" and "none". A tile
//   with the bool property "ledge" also makes a ledge where it stands (the top
//   block of a wall a character can hang from), unless its layer says "none".
//   Tiles of one kind are merged into few rectangles (CellMerge.hpp), all held
//   by one static TilemapCollider2D on a "Colliders <Kind>" child of the map
//   root that carries the kind's tag and physics layer:
//       ground   → tag "Ground", layer "Ground"
//       wall     → tag "Wall",   layer "Wall"
//       platform → tag "Ground", layer "Platform", one-way from below
//       ledge    → tag "Ledge",  layer "Ledge",  trigger
//
// * Each object of an object layer becomes a root object of the scene:
//   - a copy of one of our templates when it has a "template" property
//     (a content path, or a file property relative to the map), or when its
//     class names one: "Templates/Enemies/Goblin.template.json" as it stands,
//     or the short "Enemies/Goblin" meaning "Templates/Enemies/Goblin.template.json";
//   - otherwise a plain, empty object (a marker such as "SpawnPoint").
//   Its name is the object's name in the editor (or a "name" property);
//   properties "tag", "layer" (text) and "active" (bool) set those; every
//   other property must be "Kind.field" and overrides that field of the
//   template's root component of that kind, typed by the property's type
//   (int, float, bool, string, color, file, object, class, list: a class
//   sets a record field member by member, a list a list field item by item).
//   An object property refers to another object of the same map.
//   A tile object stands for its tile: the tile's class and its object
//   settings ("template", "name", "tag", "layer", "active", "Kind.field") are
//   the object's defaults; what the tile says for tile layers (collision,
//   ledge, frame) stays with the tile.
//   Position: a point at the point; a tile object at the middle of its
//   bottom edge (where our sprites have their feet); any other shape at the
//   centre of its box. The editor's rotation turns the copy about z; a tile
//   object flipped horizontally faces left (half turn about y).
#include <map>
#include <string>
#include <vector>

#include "Engine/Content/TiledMap.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

enum class TileCollision { None, Ground, Wall, Platform, Ledge };

// "ground" → Ground etc.; false for an unknown word.
bool ParseTileCollision(const std::string& word, TileCollision& out);
const char* TileCollisionName(TileCollision kind);  // "Ground", "Wall", ...
// The tag and physics layer name the generated colliders of a kind carry.
const char* TileCollisionTag(TileCollision kind);
const char* TileCollisionLayer(TileCollision kind);

struct MapPlacement {
  Vec3 position;
  // Tileset name → sprite sheet path, taking the place of the tileset's own "sheet".
  std::map<std::string, std::string> tilesetSheets;
  float pixelsPerUnit = 32;
};

// One merged collider rectangle, in units, relative to the map root.
struct MapColliderRect {
  TileCollision kind = TileCollision::None;
  Vec2 min;
  Vec2 size;
};

struct ImportedMap {
  // Content objects: the map root first, then one root per map object.
  Json objects = Json::array();
  std::vector<MapColliderRect> colliders;
};

// Every problem is appended to `errors` as "<map file>: <where>: <what>";
// false when there was any.
bool ImportTiledMap(const TiledMap& map, const MapPlacement& placement, ImportedMap& out,
                    std::vector<std::string>& errors);

// The static collider written for the merged rectangles of one kind: a
// TilemapCollider2D (Engine/Physics) with one rectangle each, a trigger for
// ledges, one-way for platforms.
Json TileCollidersComponent(TileCollision kind, const std::vector<MapColliderRect>& rects);

}  // namespace eng
