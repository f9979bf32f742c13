/*
 * Turns a grid of solid cells into a few rectangles and hands them out as box shapes. SetFromCells
 * merges the cells, scales the result to local units and stores it through SetRectangles, the same
 * path reflection uses; CollectShapes then reads the stored list.
 */
#include "Engine/Physics/TilemapCollider2D.hpp"

namespace eng {

void TilemapCollider2D::SetRectangles(std::vector<ColliderRect> rectangles) {
  rectangles_ = std::move(rectangles);
  ShapeChanged();
}

std::vector<TileRect> TilemapCollider2D::MergeCells(const std::vector<uint8_t>& solid, int columns, int rows) {
  std::vector<TileRect> out;
  // Widening before multiplying avoids int overflow. A grid that is too short gives no rectangles.
  if (columns <= 0 || rows <= 0 || solid.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows)) return out;
  std::vector<uint8_t> taken(solid.size(), 0);
  auto free = [&](int c, int r) {
    size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
    return solid[i] != 0 && !taken[i];
  };
  // Top rows first, so the surfaces bodies walk on are whole rows: the only
  // seams left are under walls, where nothing slides across.
  for (int r = rows - 1; r >= 0; --r) {
    // With two rows of three, top 1 1 0 and bottom 1 1 1, the top run grows down into a 2 by 2
    // rectangle at (0, 0), leaving a single cell at (2, 0).
    for (int c = 0; c < columns; ++c) {
      if (!free(c, r)) continue;
      int width = 1;
      while (c + width < columns && free(c + width, r)) ++width;
      int height = 1;
      while (r - height >= 0) {
        bool whole = true;
        // One missing or taken cell stops the growth, so a rectangle never covers an empty cell.
        for (int k = 0; k < width && whole; ++k) whole = free(c + k, r - height);
        if (!whole) break;
        ++height;
      }
      for (int rr = r - height + 1; rr <= r; ++rr)
        for (int k = 0; k < width; ++k)
          taken[static_cast<size_t>(rr) * static_cast<size_t>(columns) + static_cast<size_t>(c + k)] = 1;
      out.push_back(TileRect{c, r - height + 1, width, height});
      c += width - 1;
    }
  }
  return out;
}

void TilemapCollider2D::SetFromCells(const std::vector<uint8_t>& solid, int columns, int rows, Vec2 cellSize,
                                     Vec2 origin) {
  std::vector<ColliderRect> rects;
  for (const TileRect& t : MergeCells(solid, columns, rows)) {
    Vec2 size{t.columns * cellSize.x, t.rows * cellSize.y};
    Vec2 min{origin.x + t.column * cellSize.x, origin.y + t.row * cellSize.y};
    // Colliders want centres: with 0.5 unit cells and origin 0, four cells from column 2 start at
    // x = 1, are 2 wide and centre on 2.
    rects.push_back(ColliderRect{min + size * 0.5f, size});
  }
  SetRectangles(std::move(rects));
}

// The offset is added here, so the stored rectangles stay free of it.
void TilemapCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
  for (const ColliderRect& r : rectangles_)
    out.push_back(ColliderShape{ColliderShape::Kind::Box, offset() + r.center, r.size, 0});
}

void TilemapCollider2D::Reflect(TypeBuilder<TilemapCollider2D>& t) {
  ReflectCommon(t);
  t.Property<std::vector<ColliderRect>>(
      "rectangles", [](const TilemapCollider2D& c) { return c.rectangles(); },
      [](TilemapCollider2D& c, const std::vector<ColliderRect>& v) { c.SetRectangles(v); });
}

}  // namespace eng
