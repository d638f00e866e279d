#pragma once
// A clip: a list of tweens played together on one object, each with its own delay. For each
// property the tweens are applied in list order, and a later one takes over once it has started,
// so "1 -> 0.9, then 0.9 -> 1" is two tweens with the second delayed by the first's duration.
// Before its first tween starts a property holds that tween's start value. A clip only writes the
// properties it has tweens for.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/anim/Tween.h"

// The values a clip sets at one moment; the has* flags say which properties the clip drives.
struct AnimationPose {
  bool hasScale = false, hasPosition = false, hasRotation = false, hasOpacity = false;
  glm::vec3 scale{1.0f};
  glm::vec3 position{0.0f};  // offset, reference pixels
  glm::vec3 rotation{0.0f};  // degrees
  float opacity = 1.0f;
};

class AnimationClip {
public:
  std::string name;
  std::vector<Tween> tweens;

  // Appends a tween; returns *this so clips read as one expression.
  AnimationClip& Add(TweenProperty property, glm::vec3 from, glm::vec3 to, float duration,
                     Ease ease = Ease::LINEAR, float delay = 0.0f);
  // Opacity tween (a single value).
  AnimationClip& AddOpacity(float from, float to, float duration, Ease ease = Ease::LINEAR, float delay = 0.0f);

  // Seconds until the last tween ends (0 for an empty or instant clip).
  float Length() const;
  // The pose at clipTime seconds (clamped to the clip).
  AnimationPose Sample(float clipTime) const;
};
