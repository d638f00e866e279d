/*
 * Each call builds a new clip, named with the constant that callers play it by. Steps within one
 * property are chained by delay: the next tween starts where and when the previous one ends, so a
 * changed duration or end value needs the matching change in the tween after it.
 */
#include "platform/anim/AnimationClips.h"

namespace {
constexpr glm::vec3 kZero{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kOne{1.0f, 1.0f, 1.0f};

AnimationClip Named(const char* name) {
  AnimationClip clip;
  clip.name = name;
  return clip;
}
}  // namespace

AnimationClip AnimationClips::Entry() {
  AnimationClip clip = Named(ENTRY);
  clip.Add(TweenProperty::SCALE, kZero, kOne, 0.35f, Ease::EASE_OUT_BACK);
  // The fade is quicker than the pop so the overshoot is seen at full strength.
  clip.AddOpacity(0.0f, 1.0f, 0.2f, Ease::EASE_OUT);
  return clip;
}

AnimationClip AnimationClips::Exit() {
  AnimationClip clip = Named(EXIT);
  clip.Add(TweenProperty::SCALE, kOne, kZero, 0.25f, Ease::EASE_IN);
  clip.AddOpacity(1.0f, 0.0f, 0.25f, Ease::EASE_IN);
  return clip;
}

AnimationClip AnimationClips::OnClick() {
  AnimationClip clip = Named(ON_CLICK);
  const glm::vec3 pressed{0.9f, 0.9f, 1.0f};
  clip.Add(TweenProperty::SCALE, kOne, pressed, 0.1f, Ease::EASE_OUT);
  // The delay equals the first tween's 0.1 s, so the clip lasts 0.1 + 0.1 = 0.2 s.
  clip.Add(TweenProperty::SCALE, pressed, kOne, 0.1f, Ease::EASE_OUT_BACK, 0.1f);
  return clip;
}

AnimationClip AnimationClips::WinGold() {
  AnimationClip clip = Named(WIN_GOLD);
  const glm::vec3 big{1.3f, 1.3f, 1.0f};
  const glm::vec3 risen{0.0f, 80.0f, 0.0f};
  clip.Add(TweenProperty::SCALE, kZero, big, 0.25f, Ease::EASE_OUT_BACK);
  // Scale ends at 0.25 + 0.35 = 0.6 s, together with position at 0.3 + 0.3 = 0.6 s.
  clip.Add(TweenProperty::SCALE, big, kOne, 0.35f, Ease::EASE_IN_OUT, 0.25f);
  clip.Add(TweenProperty::POSITION, kZero, risen, 0.3f, Ease::EASE_OUT);
  clip.Add(TweenProperty::POSITION, risen, kZero, 0.3f, Ease::EASE_IN_OUT, 0.3f);
  clip.AddOpacity(0.0f, 1.0f, 0.1f);
  return clip;
}

AnimationClip AnimationClips::Scale0() {
  AnimationClip clip = Named(SCALE0);
  // A zero duration counts as finished at time 0, so the first sample already gives the end value.
  clip.Add(TweenProperty::SCALE, kZero, kZero, 0.0f);
  return clip;
}

std::vector<AnimationClip> AnimationClips::Standard() { return {Entry(), Exit(), OnClick(), WinGold(), Scale0()}; }
