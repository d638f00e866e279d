#pragma once
// The local placement of a game object: position (reference pixels for UI, y up), scale and
// rotation in degrees (z turns in the view plane; y turns about the vertical axis, which the
// renderer shows as a horizontal squash). Animators tween these.
#include <glm/vec3.hpp>

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::vec3 localScale{1.0f};
  glm::vec3 localEulerAngles{0.0f};
};
