/*
 * Maps between the y-up reference area and y-down screen pixels. On a 1920 x 1080 screen the scale
 * is min(1.78, 0.5625) = 0.5625 and each side bar is (1920 - 607.5) / 2 = 656.25 pixels wide.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/input/Input.h"

float Canvas::ScaleFactor() {
  return std::min(float(Screen::width) / kReferenceWidth, float(Screen::height) / kReferenceHeight);
}

glm::vec2 Canvas::ScreenOffset() {
  float s = ScaleFactor();
  return {(float(Screen::width) - kReferenceWidth * s) * 0.5f, (float(Screen::height) - kReferenceHeight * s) * 0.5f};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) {
  float s = ScaleFactor();
  glm::vec2 o = ScreenOffset();
  return {o.x + p.x * s, o.y + (kReferenceHeight - p.y) * s};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 q) {
  float s = ScaleFactor();
  // A screen without area would otherwise divide by zero.
  if (s <= 0.0f) return {0.0f, 0.0f};
  glm::vec2 o = ScreenOffset();
  return {(q.x - o.x) / s, kReferenceHeight - (q.y - o.y) / s};
}
