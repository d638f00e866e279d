#pragma once
// An axis-aligned rectangle given by its lower and upper corners. In canvas space y grows
// upwards (min is the bottom left); in screen space y grows downwards (min is the top left).
// Either way min <= max component-wise.
#include <glm/vec2.hpp>

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // A rectangle of size around centre.
  static UiRect FromCenter(glm::vec2 centre, glm::vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }
};
