/*
 * Computes a grid's columns and rows, shrinks them to the block the children occupy, aligns that
 * block and then writes each child's rectangle. Sizes come from cellSize alone; the children's own
 * sizes are not read.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
// Rounds up without adding b to a first, which would overflow when b is INT_MAX from FitCount.
// Seven children in lines of three give 7 / 3 + 1 = 3.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : a / b + (a % b != 0 ? 1 : 0); }

// Cells of `cell` plus `gap` that fit in `room` (at least 1; "unbounded" when a cell takes no room).
int FitCount(float room, float cell, float gap) {
  // Also avoids dividing by zero or a negative step; the clamps in Arrange cut the huge count down
  // to the number of children.
  if (cell + gap <= 0.0f) return INT_MAX;
  // The small slack keeps an exact fit from losing a cell to rounding.
  return std::max(1, int(std::floor((room + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::Arrange(glm::vec2 size) {
  std::vector<RectTransform*> children = LayoutChildren();
  int count = int(children.size());
  if (count == 0) return;

  int columns = 1, rows = 1;
  // Keeps the divisor positive for a constraintCount of zero or less.
  int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FIXED_COLUMN_COUNT:
      columns = fixed;
      rows = CeilDiv(count, columns);
      break;
    case Constraint::FIXED_ROW_COUNT:
      rows = fixed;
      columns = CeilDiv(count, rows);
      break;
    case Constraint::FLEXIBLE:
      columns = FitCount(size.x - padding.Horizontal(), cellSize.x, spacing.x);
      rows = FitCount(size.y - padding.Vertical(), cellSize.y, spacing.y);
      break;
  }

  // Cells along the axis filled first, and the grid actually used by `count` children.
  int perLine, usedColumns, usedRows;
  // The axis filled first can use at most count cells, the other at most the lines needed. Seven
  // children in three fixed columns use 3 x 3 cells; two children use only 2 x 1, so alignment
  // works on the smaller block.
  if (startAxis == Axis::HORIZONTAL) {
    perLine = columns;
    usedColumns = std::clamp(columns, 1, count);
    usedRows = std::clamp(rows, 1, std::max(1, CeilDiv(count, perLine)));
  } else {
    perLine = rows;
    usedRows = std::clamp(rows, 1, count);
    usedColumns = std::clamp(columns, 1, std::max(1, CeilDiv(count, perLine)));
  }

  // One gap fewer than cells: three columns of 100 with spacing 10 take 320.
  glm::vec2 used{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                 usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  glm::vec2 start{StartOffset(0, size.x, used.x), StartOffset(1, size.y, used.y)};
  bool fromRight = startCorner == Corner::UPPER_RIGHT || startCorner == Corner::LOWER_RIGHT;
  bool fromBottom = startCorner == Corner::LOWER_LEFT || startCorner == Corner::LOWER_RIGHT;

  for (int i = 0; i < count; ++i) {
    int x = startAxis == Axis::HORIZONTAL ? i % perLine : i / perLine;
    int y = startAxis == Axis::HORIZONTAL ? i / perLine : i % perLine;
    // Mirrors the index inside the used block, so filling order stays the same but starts at the
    // other edge: with three columns, x = 0 becomes 2.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
    SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
  }
}
