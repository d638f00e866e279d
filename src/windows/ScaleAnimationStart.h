#pragma once
// Starts the "Scale0" state on a list of animators when it is created: each listed object that is
// itself active and has an animator gets that animator enabled and playing "Scale0".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ScaleAnimationStart : public Component {
public:
  Ref<GameObject> objetoActivar;               // (scene; not used)
  std::vector<Ref<GameObject>> objetosAnimacion;  // (scene)

  // ActivarAnimators.
  void Awake() override;
  // Enables and plays "Scale0" on each existing, active listed object's animator.
  void ActivarAnimators();
};
