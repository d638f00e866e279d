#pragma once
// A scroll bar: value 0..1 says where the handle sits along the bar, size 0..1 how much of the
// bar it covers. Layout places handleRect (a child of the bar) accordingly by setting its anchors.
// Dragging the handle is not supported; code and ScrollRect set the value.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

enum class ScrollbarDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

class Scrollbar : public Component {
public:
  float value = 0.0f;  // 0..1
  float size = 0.2f;   // 0..1
  ScrollbarDirection direction = ScrollbarDirection::LEFT_TO_RIGHT;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  // Sets value (clamped to [0, 1]); the handlers run when it changed.
  void SetValue(float newValue);
  // Puts the handle's anchors where value and size say (layout calls it).
  void UpdateHandle() const;
};
