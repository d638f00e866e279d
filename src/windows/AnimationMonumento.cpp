/*
 * Update eases the object towards the marker for the window's current state; the counters count
 * updates, not seconds, and zeroing the opposite one gives every state change a fresh 30 steps.
 */
#include "windows/AnimationMonumento.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "windows/AnimationSender.h"

void AnimationMonumento::Update() {
  bool open = AnimationSender::IsOpen(menuO.Get());
  float& counter = open ? timeMenu : timeNoMenu;
  (open ? timeNoMenu : timeMenu) = 0.0f;
  if (counter >= 30.0f) return;
  if (const GameObject* target = open ? menu.Get() : noMenu.Get()) {
    glm::vec3& position = gameObject->transform.localPosition;
    position += (target->transform.localPosition - position) * std::min(1.0f, Time::deltaTime * speed);
  }
  counter += 1.0f;
}
