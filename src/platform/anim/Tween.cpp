/*
 * Turns clip time into linear progress, then eases it into a value.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

float Tween::Progress(float clipTime) const {
  float local = clipTime - delay;
  if (local < 0.0f) return 0.0f;
  // Tested before the division, which a zero duration would break.
  if (duration <= 0.0f) return 1.0f;
  return std::clamp(local / duration, 0.0f, 1.0f);
}

glm::vec3 Tween::Value(float clipTime) const {
  float p = Progress(clipTime);
  // Returning the target itself keeps rounding in the blend from missing it.
  if (p >= 1.0f) return to;
  float e = Easing::Evaluate(ease, p);
  return from + (to - from) * e;
}
