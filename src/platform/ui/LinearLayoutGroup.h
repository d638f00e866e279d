#pragma once
// Places the children one after another along an axis (a column top to bottom, or a row left to
// right) with spacing between them, each keeping its own size. The block of children is aligned
// inside the padded rectangle by childAlignment on both axes. Use VerticalLayoutGroup or
// HorizontalLayoutGroup.
#include "platform/ui/LayoutGroup.h"

class LinearLayoutGroup : public LayoutGroup {
public:
  float spacing = 0.0f;

  void Arrange(glm::vec2 size) override;

protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
  int axis_;  // 0 = row, 1 = column
};
