/*
 * Shared measuring and placing steps for the layout groups: a group collects its children, sizes
 * its block, asks StartOffset where it begins, then places each child.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (size_t i = 0; i < gameObject->ChildCount(); ++i) {
    GameObject* child = gameObject->GetChild(i);
    if (!child->activeSelf() || child->IsDestroying()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

glm::vec2 LayoutGroup::ChildSize(const RectTransform& child, glm::vec2 parentSize) {
  return (child.anchorMax - child.anchorMin) * parentSize + child.sizeDelta;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Anchored to the upper left corner: x grows right from the left edge, y down from the top.
  child.anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
  // Equal anchors make the parent's share of the size zero, so sizeDelta is the full size and
  // ChildSize returns the same value on the next layout.
  child.anchorMax[axis] = child.anchorMin[axis];
  child.sizeDelta[axis] = size;
  // The position refers to the pivot, not the edge: pos 10, size 100 and pivot 0.5 give x = 60, or
  // y = -60 on the other axis.
  if (axis == 0) child.anchoredPosition.x = pos + size * child.pivot.x;
  else child.anchoredPosition.y = -pos - size * (1.0f - child.pivot.y);
}

float LayoutGroup::StartOffset(int axis, float available, float used) const {
  // Reads the alignment as a 3 x 3 grid, row by row, giving fractions 0, 0.5 or 1. An oversized
  // block makes the free space negative, so a centred one overflows both sides.
  int a = int(childAlignment);
  float fraction = (axis == 0 ? a % 3 : a / 3) * 0.5f;
  float needed = used + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  return (axis == 0 ? padding.left : padding.top) + (available - needed) * fraction;
}
