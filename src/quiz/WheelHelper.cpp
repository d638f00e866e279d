/*
 * Turns a wheel result into animation on the pointer and one icon, skipping empty references and
 * absent components.
 */
#include "quiz/WheelHelper.h"

#include <string>

#include "platform/anim/AnimationClips.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "quiz/HeartAnimations.h"

void WheelHelper::startAnim(int price) {
  if (GameObject* pointer = handle.Get())
    if (auto* animator = pointer->GetComponent<Animator>()) animator->Play(AnimationClips::EXIT);
  // Checked before the size_t cast, which would turn -1 into a huge index; the pointer has already
  // played its exit.
  if (price < 0 || price >= int(hearts.size())) {
    Debug::LogError("WheelHelper: no prize icon " + std::to_string(price));
    return;
  }
  if (GameObject* icon = hearts[size_t(price)].Get())
    if (auto* heart = icon->GetComponent<HeartAnimations>()) heart->PlayAnim(center.Get());
}

void WheelHelper::ResetScales() {
  // No record is kept of which icon flew, so every flag is cleared.
  for (auto& icon : hearts)
    if (GameObject* o = icon.Get())
      if (auto* heart = o->GetComponent<HeartAnimations>()) heart->anim = false;
}
