#include "platform/anim/Easing.h"

#include <algorithm>

float Easing::Evaluate(Ease curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The end points are returned as given so a finished tween lands exactly on its target.
  if (t == 0.0f || t == 1.0f) return t;
  switch (curve) {
    case Ease::LINEAR: return t;
    case Ease::EASE_IN: return t * t;
    case Ease::EASE_OUT: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EASE_IN_OUT: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * u / 2.0f;
    }
    case Ease::EASE_OUT_BACK: {
      // About 10 % overshoot before settling: enough for a pop without looking rubbery.
      const float c1 = 1.70158f;
      const float c3 = c1 + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}
