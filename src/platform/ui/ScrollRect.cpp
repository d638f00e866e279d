/*
 * Turns the normalized position into a shift of the content during layout and mirrors it to the
 * linked scroll bars; layout can repeat this each pass without calling any value handlers.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/ui/Scrollbar.h"

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  if (position == normalizedPosition) return;
  normalizedPosition = position;
  onValueChanged.Invoke(position);
}

glm::vec2 ScrollRect::ScrollOffset(glm::vec2 contentMin, glm::vec2 contentSize, glm::vec2 viewMin,
                                   glm::vec2 viewSize) const {
  // Clamped again because normalizedPosition is public and can be set without
  // SetNormalizedPosition.
  glm::vec2 n = glm::clamp(normalizedPosition, glm::vec2(0.0f), glm::vec2(1.0f));
  glm::vec2 shift{0.0f};
  float hiddenX = contentSize.x - viewSize.x;
  // The shift is measured from where the content is now, so content already in place gets zero.
  // With content 300 wide, a view 100 wide and n.x 0.5, the left edge lands 100 left of the
  // view's.
  if (horizontal && hiddenX > 0.0f) shift.x = (viewMin.x - n.x * hiddenX) - contentMin.x;
  float hiddenY = contentSize.y - viewSize.y;
  // y is up: at 1 the content's top meets the viewport's top, at 0 the bottoms meet.
  if (vertical && hiddenY > 0.0f) shift.y = (viewMin.y - n.y * hiddenY) - contentMin.y;
  return shift;
}

void ScrollRect::SyncScrollbars(glm::vec2 contentSize, glm::vec2 viewSize) const {
  auto fraction = [](float view, float whole) { return whole > 0.0f ? std::clamp(view / whole, 0.0f, 1.0f) : 1.0f; };
  if (Scrollbar* bar = horizontalScrollbar.Get()) {
    // Written directly, not through SetValue, so the bar's own handlers do not run.
    bar->value = normalizedPosition.x;
    bar->size = fraction(viewSize.x, contentSize.x);
  }
  if (Scrollbar* bar = verticalScrollbar.Get()) {
    bar->value = normalizedPosition.y;
    bar->size = fraction(viewSize.y, contentSize.y);
  }
}
