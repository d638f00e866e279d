#pragma once
// Makes one prize icon of the gift wheel fly to a target: while `anim` is set it grows towards
// 1.5 times its size and glides to the target's position; otherwise it sits at its own size and
// at the local position it had before its first frame. The wheel (WheelHelper) starts it with
// PlayAnim and stops it by clearing `anim`.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class HeartAnimations : public Component {
public:
  bool anim = false;   // animating towards `center`
  float speed = 2.0f;  // growth rate: the fraction of the way covered per second

  // Starts animating towards g (kept as `center`); g may be any object of the same canvas.
  void PlayAnim(GameObject* g);

  void Start() override;
  void Update() override;

  // The position remembered before the first frame.
  glm::vec3 RestPosition() const { return pos; }

private:
  // The local position at which this object's centre sits on `center`'s centre.
  glm::vec3 TargetPosition() const;

  Ref<GameObject> center;  // the target
  glm::vec3 pos{0.0f};     // local position before the first frame
};
