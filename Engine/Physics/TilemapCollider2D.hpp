#pragma once
// Static level geometry as one collider: a list of rectangles (merged solid
// tiles) in its object's local space. It contacts and answers queries like
// any collider, with its object's tag and layer; put it on an object without
// a body above it so it stays static. Neighbouring tiles merged into one
// rectangle leave no inner edges for a body to snag on; the importer of tile
// maps (or code) gives the rectangles, or the solid cells to merge here.
#include <cstdint>
#include <vector>

#include "Engine/Physics/Collider2D.hpp"

namespace eng {

struct ColliderRect {
  Vec2 center;
  Vec2 size;
  bool operator==(const ColliderRect&) const = default;

  static void Reflect(RecordBuilder<ColliderRect>& r) {
    r.Field("center", &ColliderRect::center).Field("size", &ColliderRect::size);
  }
};

// A run of cells, in cells: column and row of its lower-left cell.
struct TileRect {
  int column = 0, row = 0;
  int columns = 0, rows = 0;
  bool operator==(const TileRect&) const = default;
};

class TilemapCollider2D : public Collider2D {
  ENG_COMPONENT(TilemapCollider2D)

 public:
  const std::vector<ColliderRect>& rectangles() const { return rectangles_; }
  void SetRectangles(std::vector<ColliderRect> rectangles);

  // Merges a grid of solid cells (row-major, `columns` per row, row 0 at the
  // bottom, non-zero = solid) into few rectangles: from the top row down, the
  // longest run along a row, grown downwards while the whole run continues,
  // so every walkable surface is one piece. Every solid cell ends up in
  // exactly one rectangle.
  static std::vector<TileRect> MergeCells(const std::vector<uint8_t>& solid, int columns, int rows);
  // The same, as this collider's rectangles: cell (0, 0) has its lower-left
  // corner at `origin` and each cell is `cellSize` units.
  void SetFromCells(const std::vector<uint8_t>& solid, int columns, int rows, Vec2 cellSize, Vec2 origin = {});

  void CollectShapes(std::vector<ColliderShape>& out) const override;

  static void Reflect(TypeBuilder<TilemapCollider2D>& t);

 private:
  std::vector<ColliderRect> rectangles_;
};

}  // namespace eng
