#pragma once
// Merges a set of grid cells into few axis-aligned rectangles (greedy:
// longest run along a row first, then grown upwards while the whole run
// continues). Static colliders built from these rectangles have no seams
// between neighbouring tiles of a floor for a body to catch on.
#include <vector>

namespace eng {

struct GridCell {
  int x = 0, y = 0;
  bool operator==(const GridCell&) const = default;
};

struct CellRect {
  int x = 0, y = 0;           // bottom-left cell
  int width = 0, height = 0;  // in cells
  bool operator==(const CellRect&) const = default;
};

// Every input cell lies in exactly one rectangle; no rectangle covers a cell
// that is not in the input. Duplicates in the input are harmless.
// Rectangles come out bottom row first, left to right. The merge works on a
// grid of the cells' bounding box; cells spread over more than
// kMaxMergeGridCells come back one rectangle each.
inline constexpr long long kMaxMergeGridCells = 1ll << 26;
std::vector<CellRect> MergeCells(const std::vector<GridCell>& cells);

}  // namespace eng
