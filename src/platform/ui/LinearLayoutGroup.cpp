/*
 * Works in two passes: the first measures every child, because the aligned start depends on the
 * total length, and the second places them from there.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void LinearLayoutGroup::Arrange(glm::vec2 size) {
  std::vector<RectTransform*> children = LayoutChildren();
  // Also keeps the unsigned size() - 1 below from wrapping around.
  if (children.empty()) return;
  int cross = 1 - axis_;
  std::vector<glm::vec2> sizes;
  float along = 0.0f;
  for (RectTransform* child : children) {
    sizes.push_back(ChildSize(*child, size));
    along += sizes.back()[axis_];
  }
  // Gaps lie only between children: three of 100 with spacing 10 take 320.
  along += spacing * float(children.size() - 1);
  float pos = StartOffset(axis_, size[axis_], along);
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 s = sizes[i];
    // Across the axis each child is aligned on its own, as a block of one.
    SetChildAlongAxis(*children[i], cross, StartOffset(cross, size[cross], s[cross]), s[cross]);
    SetChildAlongAxis(*children[i], axis_, pos, s[axis_]);
    pos += s[axis_] + spacing;
  }
}
