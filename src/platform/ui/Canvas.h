#pragma once
// The root of a UI tree. Its children are laid out in a 1080 x 1920 portrait reference that is
// scaled to fit Screen::width x Screen::height keeping the aspect (scale = min(w / 1080, h / 1920))
// and centred, leaving bars on the long side. Canvases draw, and catch taps, in sortingOrder, then
// in creation order; a higher one is above a lower one. A Canvas below another canvas is part of
// the outer one.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

class Canvas : public Component {
public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  int sortingOrder = 0;

  // Screen pixels per reference pixel for the current screen size.
  static float ScaleFactor();
  // Screen position of the reference area's top left corner (the bar widths).
  static glm::vec2 ScreenOffset();
  // Canvas reference point (y up) to screen pixel (y down), and back.
  static glm::vec2 CanvasToScreen(glm::vec2 canvasPoint);
  static glm::vec2 ScreenToCanvas(glm::vec2 screenPoint);
};
