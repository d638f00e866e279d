#pragma once
// A rotation initialiser: before the first frame it turns `from` and `to` in the view plane from
// the object's own rotation (read as a quaternion) and keeps the quaternion's z component. It
// does nothing afterwards.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class RotateAnimation : public Component {
public:
  Ref<GameObject> from, to;  // (scene)
  float speed = 0.1f;        // (not used)
  float originalZ = 0.0f;    // z component of the own rotation quaternion

  // from = (0, 0, own quaternion y) degrees; to = (0, 0, from's quaternion y + 180) degrees.
  void Start() override;
};
