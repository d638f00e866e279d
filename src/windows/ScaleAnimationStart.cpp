/*
 * Goes through the listed objects on Awake, and again on any later call of ActivarAnimators.
 */
#include "windows/ScaleAnimationStart.h"

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"

void ScaleAnimationStart::Awake() { ActivarAnimators(); }

void ScaleAnimationStart::ActivarAnimators() {
  for (auto& object : objetosAnimacion) {
    // Only the object's own flag counts here, not its parents'.
    if (!object || !object->activeSelf()) continue;
    if (auto* animator = object->GetComponent<Animator>()) {
      animator->SetEnabled(true);
      animator->Play(AnimationClips::SCALE0);
    }
  }
}
