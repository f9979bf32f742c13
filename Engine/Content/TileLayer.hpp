#pragma once
// One tile layer of an imported map, as plain data for the renderer: a grid of
// cells, each naming the sprite frame it shows. The map importer writes it;
// nothing in the simulation reads it.
//
// Coordinates: cell (x, y) covers [x, x+1) × [y, y+1) in tiles, counted from
// the bottom-left of the layer object (y grows upwards), so its world
// rectangle is the object's position plus (x·tileSize.x, y·tileSize.y), one
// tile wide and high; the tile's image fills that rectangle, whatever the
// frame's pivot.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

struct TileCell {
  int x = 0;
  int y = 0;
  // "<sheet path>#<frame name>", as sprite fields are written in content.
  std::string sprite;
  bool flipX = false;
  bool flipY = false;
  // The map editor's diagonal flag, as it stores it: swap the tile's x and y
  // axes in image space (top-left to bottom-right), then apply flipX and flipY;
  // with flipX too this turns the tile a quarter turn clockwise.
  bool flipDiagonal = false;

  static void Reflect(RecordBuilder<TileCell>& r) {
    r.Field("x", &TileCell::x)
        .Field("y", &TileCell::y)
        .Field("sprite", &TileCell::sprite)
        .Field("flipX", &TileCell::flipX)
        .Field("flipY", &TileCell::flipY)
        .Field("flipDiagonal", &TileCell::flipDiagonal);
  }
};

class TileLayer : public Component {
  ENG_COMPONENT(TileLayer)
 public:
  Vec2 tileSize{1, 1};  // in units
  int width = 0;        // in cells; every cell has 0 <= x < width
  int height = 0;       // in cells; every cell has 0 <= y < height
  std::vector<TileCell> cells;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};  // tint; alpha carries the layer's opacity

  static void Reflect(TypeBuilder<TileLayer>& t) {
    t.Field("tileSize", &TileLayer::tileSize)
        .Field("width", &TileLayer::width)
        .Field("height", &TileLayer::height)
        .Field("cells", &TileLayer::cells)
        .Field("sortingLayer", &TileLayer::sortingLayer)
        .Field("sortingOrder", &TileLayer::sortingOrder)
        .Field("color", &TileLayer::color);
  }
};

}  // namespace eng
