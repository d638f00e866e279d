#pragma once
// Base of the components that place their children: during layout, before the children are laid
// out, the group sets the RectTransforms of its active children (anchors to its upper left corner,
// size and position), in sibling order. Children without a RectTransform are ignored. Padding
// shrinks the area the children go in; childAlignment places the block of children inside it
// when it is smaller.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

class RectTransform;

struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;

  // Places the children inside a rectangle of the given size (reference pixels).
  virtual void Arrange(glm::vec2 size) = 0;

protected:
  // The RectTransforms of the active children, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // A child's current size in a parent of the given size.
  static glm::vec2 ChildSize(const RectTransform& child, glm::vec2 parentSize);
  // Puts the child's edge at pos from the group's left (axis 0) or top (axis 1) edge, with size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // Where a block of `used` pixels starts along axis inside `available`, after padding and alignment.
  float StartOffset(int axis, float available, float used) const;
};
