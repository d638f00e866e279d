#include "platform/ui/RectTransform.h"

#include <cmath>

#include <glm/trigonometric.hpp>

void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 point) const {
  glm::vec2 size = canvasRect_.Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return false;
  glm::vec2 d = point - canvasRect_.Center();
  // Undo the rotation so the test is against the upright rectangle (most are upright already).
  glm::vec2 local = d;
  if (rotation_ != 0.0f) {
    float a = glm::radians(-rotation_);
    local = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
  }
  return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}
