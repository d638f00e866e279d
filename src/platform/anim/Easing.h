#pragma once
// Easing curves for tweens: each maps linear progress t in [0, 1] to an eased progress that is
// exactly 0 at t = 0 and exactly 1 at t = 1 (in between it may overshoot, as EASE_OUT_BACK does
// for pops). Input outside [0, 1] is clamped first.
enum class Ease { LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT, EASE_OUT_BACK };

class Easing {
public:
  // The eased progress of t (clamped to [0, 1]) along curve.
  static float Evaluate(Ease curve, float t);
};
