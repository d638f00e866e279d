#pragma once
// Places the children in a grid of equal cells, in sibling order, filling rows first (startAxis
// HORIZONTAL) or columns first (VERTICAL) from startCorner. The number of columns is fixed
// (FIXED_COLUMN_COUNT), the number of rows is fixed (FIXED_ROW_COUNT), or as many as fit inside the
// padded width or height (FLEXIBLE). The used block of cells is aligned inside the padded
// rectangle by childAlignment. Cells never resize to fit: overflow is allowed.
#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
  enum class Corner { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };
  enum class Axis { HORIZONTAL, VERTICAL };
  enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT, FIXED_ROW_COUNT };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  Corner startCorner = Corner::UPPER_LEFT;
  Axis startAxis = Axis::HORIZONTAL;
  Constraint constraint = Constraint::FLEXIBLE;
  int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)

  void Arrange(glm::vec2 size) override;
};
