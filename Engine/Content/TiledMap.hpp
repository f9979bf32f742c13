#pragma once
// A map drawn in the Tiled map editor, read from the file it saved: XML
// (.tmx, tilesets .tsx, templates .tx) or JSON (.tmj, .tsj, .tj, or .json),
// in any mix (TiledFormat.hpp brings both to one form). This is the file as
// the editor wrote it, flattened: group layers are unfolded into their tile
// and object layers (offsets added up, parallax factors multiplied, hidden
// groups hide their contents), every tile's gid is split into tile id and
// flip flags, and objects made from one of the editor's object templates
// carry the template's settings under their own.
// Turning the map into scene objects is TiledImport's job.
//
// Read: orthogonal maps, finite or infinite (chunked) tile layers, tile data
// as a list, CSV, or base64 uncompressed or compressed with zlib, gzip or
// Zstandard; tilesets embedded or in files of their own; object templates
// (.tx / .tj) resolved relative to the file naming them and always under the
// content root; custom properties of every type (string, int, float, bool,
// color, file, object, class with its members, list with its items) on the
// map, its layers, tilesets, tiles and objects. Image layers are skipped
// (an editor-only backdrop), and so are what objects draw of their own
// (text, capsule, ellipse and polygon outlines): they stand as their box.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

// What a map may hold: its size (and an infinite map's extent) in tiles along
// each axis, its tiles in all, and where its objects and offsets lie, in
// pixels. Anything beyond is refused with the file named, so no map can make
// the importer ask for more memory than a map this size needs.
inline constexpr int kMaxMapTiles = 10000;
inline constexpr long long kMaxMapCells = 4000000;
inline constexpr float kMaxMapPixels = 1e7f;

// A custom property as the editor stores it: name, type ("string", "int",
// "float", "bool", "color", "file", "object", "class") and value.
struct TiledProperty {
  std::string name;
  std::string type = "string";
  Json value;
};

struct TiledProperties {
  std::vector<TiledProperty> list;
  const TiledProperty* Find(std::string_view name) const;
  // The property's value as text, or `fallback` when it is absent or not text.
  std::string Text(std::string_view name, const std::string& fallback = "") const;
};

struct TiledTile {
  int id = 0;        // local to its tileset
  std::string type;  // the tile's class
  TiledProperties properties;
};

struct TiledTileset {
  int firstGid = 1;
  std::string name;
  std::string file;  // where it was read from (the map itself when embedded)
  int tileWidth = 0, tileHeight = 0;
  int tileCount = 0;
  int columns = 0;              // tiles per row of the tileset image; 0 for a collection of images
  int margin = 0, spacing = 0;  // pixels around and between the tiles of the image
  TiledProperties properties;
  std::vector<TiledTile> tiles;  // only tiles that carry a class or properties

  const TiledTile* Tile(int localId) const;
};

// One placed tile; x and y in tiles as the editor counts them (y downwards,
// negative on the far side of an infinite map's origin).
struct TiledCell {
  int x = 0, y = 0;
  uint32_t gid = 0;  // flags removed; never 0 (empty cells are not listed)
  bool flipX = false, flipY = false, flipDiagonal = false;
};

struct TiledTileLayer {
  std::string name;
  bool visible = true;
  float opacity = 1;
  Vec2 offset;          // pixels, editor axes (y downwards)
  Vec2 parallax{1, 1};  // how fast the layer scrolls against the view, groups' factors included
  std::string tint;     // "#AARRGGBB" or "#RRGGBB" as the editor writes it; empty when untinted
  TiledProperties properties;
  std::vector<TiledCell> cells;
};

struct TiledObject {
  int id = 0;
  std::string name;
  std::string type;                                         // the object's class
  float x = 0, y = 0, width = 0, height = 0, rotation = 0;  // pixels, y downwards; rotation clockwise
  bool point = false;
  uint32_t gid = 0;  // a tile object when not 0 (flags removed)
  bool flipX = false, flipY = false;
  bool visible = true;
  TiledProperties properties;
};

struct TiledObjectLayer {
  std::string name;
  bool visible = true;
  Vec2 offset;  // pixels, editor axes
  Vec2 parallax{1, 1};
  TiledProperties properties;
  std::vector<TiledObject> objects;
};

struct TiledMap {
  std::string file;                   // content path of the map
  int width = 0, height = 0;          // in tiles (finite maps)
  int tileWidth = 0, tileHeight = 0;  // pixels
  bool infinite = false;
  TiledProperties properties;
  std::vector<TiledTileset> tilesets;          // by ascending firstGid
  std::vector<TiledTileLayer> tileLayers;      // in drawing order, bottom first
  std::vector<TiledObjectLayer> objectLayers;  // in drawing order

  // The tileset a gid belongs to, or null.
  const TiledTileset* TilesetOf(uint32_t gid) const;
};

// Reads a map (a content path, e.g. "Maps/Stage1-1.tmj" or ".tmx"). Every
// problem is appended to `errors` naming the file (and the layer, object and
// field); false when the map is unusable. A value of the wrong type or out of
// range stops the reading there.
bool LoadTiledMap(const std::string& path, TiledMap& map, std::vector<std::string>& errors);

// Reads a tileset (.tsx / .tsj) or an object template (.tx / .tj) on its own,
// as a map naming it would, for the content check; problems as above.
bool CheckTiledFile(const std::string& path, std::vector<std::string>& errors);

// A path written in a content file, relative to that file's folder, as a path
// under the content root ("Maps/Jungle/../Tilesets/Jungle.tsj" becomes
// "Maps/Tilesets/Jungle.tsj"). Empty when it would leave the content root.
std::string ResolveContentPath(const std::string& fromFile, const std::string& relative);

}  // namespace eng
