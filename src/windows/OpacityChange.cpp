/*
 * Each frame eases the image towards the opacity for the window's current state and clears the
 * other state's counter, so the next change gets a full easing run.
 */
#include "windows/OpacityChange.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "windows/AnimationSender.h"

void OpacityChange::Start() {
  if (auto* image = GetComponent<Image>()) color = image->color;
}

void OpacityChange::Update() {
  auto* image = GetComponent<Image>();
  if (!image) return;
  bool open = AnimationSender::IsOpen(reference.Get());
  float& counter = open ? time : secondTime;
  (open ? secondTime : time) = 0.0f;
  float target = open ? maxOpacity : CLOSED_OPACITY;
  float alpha = target;
  if (counter < EASING_FRAMES) {
    counter += 1.0f;
    float factor = std::min(1.0f, speed * Time::deltaTime);
    // From alpha 0.2 with target 1 and factor 0.1, this gives 0.28.
    alpha = image->color.a + (target - image->color.a) * factor;
  }
  image->color = {color.r, color.g, color.b, alpha};
}
