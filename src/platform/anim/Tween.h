#pragma once
// One tween of an animation clip: a property of the animated object going from one value to
// another over a duration, starting after a delay measured from the start of the clip. Tweens are
// sampled by clip time, so leftover time after a tween ends simply falls into the next one.
// Progress is clamped to [0, 1]; a zero duration jumps to the end value once the delay has passed.
#include <glm/vec3.hpp>

#include "platform/anim/Easing.h"

// What a tween drives. SCALE and ROTATION write the transform's localScale / localEulerAngles
// (degrees); POSITION is an offset added to the object's laid-out position (reference pixels);
// OPACITY multiplies into the object and its descendants (only x of the values is used).
enum class TweenProperty { SCALE, POSITION, ROTATION, OPACITY };

class Tween {
public:
  TweenProperty property = TweenProperty::SCALE;
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float delay = 0.0f;     // seconds from the start of the clip
  float duration = 0.0f;  // seconds; 0 jumps to `to`
  Ease ease = Ease::LINEAR;

  // Seconds from the start of the clip until this tween has finished.
  float End() const { return delay + duration; }
  // Linear progress in [0, 1] at clipTime (1 once finished, and for a zero duration once started).
  float Progress(float clipTime) const;
  // The value at clipTime: `from` before the start, exactly `to` once finished.
  glm::vec3 Value(float clipTime) const;
};
