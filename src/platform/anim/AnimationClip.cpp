/*
 * Builds a clip from tweens and turns a clip time into one pose. Sample changes nothing in the
 * clip, so times can be asked for in any order. The order of the list does matter, since a later
 * tween overwrites an earlier value of the same property.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

AnimationClip& AnimationClip::Add(TweenProperty property, glm::vec3 from, glm::vec3 to, float duration, Ease ease,
                                  float delay) {
  tweens.push_back(Tween{property, from, to, delay, duration, ease});
  return *this;
}

AnimationClip& AnimationClip::AddOpacity(float from, float to, float duration, Ease ease, float delay) {
  // The value fills all three components, of which Sample reads back only x.
  return Add(TweenProperty::OPACITY, glm::vec3(from), glm::vec3(to), duration, ease, delay);
}

float AnimationClip::Length() const {
  float length = 0.0f;
  for (const Tween& t : tweens) length = std::max(length, t.End());
  return length;
}

AnimationPose AnimationClip::Sample(float clipTime) const {
  AnimationPose pose;
  for (const Tween& t : tweens) {
    bool* has = nullptr;
    switch (t.property) {
      case TweenProperty::SCALE: has = &pose.hasScale; break;
      case TweenProperty::POSITION: has = &pose.hasPosition; break;
      case TweenProperty::ROTATION: has = &pose.hasRotation; break;
      case TweenProperty::OPACITY: has = &pose.hasOpacity; break;
    }
    // The first tween of a property always writes (holding its start value while delayed);
    // later ones only once they have started.
    if (*has && clipTime < t.delay) continue;
    *has = true;
    // With scale tweens 1 -> 0.9 and 0.9 -> 1, the second delayed by 0.1 s, time 0.05 keeps the
    // first one's value and time 0.15 takes the second's.
    glm::vec3 v = t.Value(clipTime);
    switch (t.property) {
      case TweenProperty::SCALE: pose.scale = v; break;
      case TweenProperty::POSITION: pose.position = v; break;
      case TweenProperty::ROTATION: pose.rotation = v; break;
      case TweenProperty::OPACITY: pose.opacity = v.x; break;
    }
  }
  return pose;
}
