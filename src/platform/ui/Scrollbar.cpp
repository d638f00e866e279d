/*
 * Keeps a bar's value in range and expresses value and size as handle anchors, so the handle
 * scales with the bar.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void Scrollbar::SetValue(float newValue) {
  newValue = std::clamp(newValue, 0.0f, 1.0f);
  if (newValue == value) return;
  value = newValue;
  onValueChanged.Invoke(value);
}

void Scrollbar::UpdateHandle() const {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  float s = std::clamp(size, 0.0f, 1.0f);
  float v = std::clamp(value, 0.0f, 1.0f);
  bool reversed = direction == ScrollbarDirection::RIGHT_TO_LEFT || direction == ScrollbarDirection::TOP_TO_BOTTOM;
  int axis = direction == ScrollbarDirection::LEFT_TO_RIGHT || direction == ScrollbarDirection::RIGHT_TO_LEFT ? 0 : 1;
  // The handle travels only over the 1 - s it leaves uncovered: size 0.2 and value 0.5 give
  // anchors 0.4 to 0.6. Reversed bars measure from the far end.
  float start = (reversed ? 1.0f - v : v) * (1.0f - s);
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + s;
  handle->anchorMin[1 - axis] = 0.0f;
  handle->anchorMax[1 - axis] = 1.0f;
  handle->sizeDelta = {0.0f, 0.0f};
  handle->anchoredPosition = {0.0f, 0.0f};
}
