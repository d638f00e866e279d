/*
 * Sets the angles of two objects once, from a rotation read before either is written.
 */
#include "windows/RotateAnimation.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace {
glm::quat Rotation(const GameObject& object) { return glm::quat(glm::radians(object.transform.localEulerAngles)); }
}  // namespace

void RotateAnimation::Start() {
  glm::quat own = Rotation(*gameObject);
  if (from) {
    from->transform.localEulerAngles = {0.0f, 0.0f, own.y};
    // from now turns about z only, so its quaternion y is 0 and to gets 180 degrees.
    if (to) to->transform.localEulerAngles = {0.0f, 0.0f, Rotation(*from).y + 180.0f};
  }
  originalZ = own.z;
}
