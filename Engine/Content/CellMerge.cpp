/*
 * Covers a set of grid cells with rectangles that do not overlap. Cells are marked in a grid over
 * their bounding box, which is scanned row by row; each cell not yet covered grows into a
 * rectangle, first along x and then along y. The cover is exact but not always the fewest
 * rectangles possible.
 */
#include "Engine/Content/CellMerge.hpp"

#include <algorithm>

namespace eng {

std::vector<CellRect> MergeCells(const std::vector<GridCell>& cells) {
  std::vector<CellRect> out;
  if (cells.empty()) return out;
  int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
  for (const auto& c : cells) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // Cells scattered over a vast box (the map reader keeps maps far smaller) would need a grid of that box:
  // they stay one rectangle each instead.
  const long long boxArea = (static_cast<long long>(maxX) - minX + 1) * (static_cast<long long>(maxY) - minY + 1);
  if (boxArea > kMaxMergeGridCells) {
    std::vector<GridCell> sorted = cells;
    std::sort(sorted.begin(), sorted.end(),
              [](const GridCell& a, const GridCell& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    // unique removes only equal neighbours, so it depends on the sort; the grid below absorbs
    // duplicates by marking the same cell again.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (const auto& c : sorted) out.push_back({c.x, c.y, 1, 1});
    return out;
  }
  const int w = maxX - minX + 1;
  const int h = maxY - minY + 1;
  // 0: empty, 1: to cover, 2: covered
  std::vector<unsigned char> grid(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  auto at = [&](int x, int y) -> unsigned char& { return grid[static_cast<size_t>(y) * w + x]; };
  for (const auto& c : cells) at(c.x - minX, c.y - minY) = 1;

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (at(x, y) != 1) continue;
      // For cells (0,0), (1,0) and (0,1) the run covers x 0..1 and row 1 is not whole, so the
      // output is 2x1 at (0,0), then 1x1 at (0,1).
      int runEnd = x;
      while (runEnd + 1 < w && at(runEnd + 1, y) == 1) ++runEnd;
      int top = y;
      while (top + 1 < h) {
        bool whole = true;
        // A row joins only if it is uncovered along the full run; a cell already marked 2 stops
        // the growth just as an empty one does.
        for (int i = x; i <= runEnd && whole; ++i) whole = at(i, top + 1) == 1;
        if (!whole) break;
        ++top;
      }
      for (int yy = y; yy <= top; ++yy)
        for (int xx = x; xx <= runEnd; ++xx) at(xx, yy) = 2;
      out.push_back({x + minX, y + minY, runEnd - x + 1, top - y + 1});
    }
  }
  return out;
}

}  // namespace eng
