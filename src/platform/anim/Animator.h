#pragma once
// Plays named states on its object, each state an AnimationClip. Scale and rotation tweens write
// the transform; the position offset and the opacity stay on the animator, where layout reads
// them (the offset is added to the laid-out position, the opacity multiplies into the object and
// its descendants). The engine advances animators in frame step 6 by the frame's deltaTime, only
// while the object is active in the hierarchy and the component enabled. A finished state holds
// its last pose. There are no transitions or blending: Play switches at once.
#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

class Animator : public Component {
public:
  // Adds or replaces a state (named after the clip unless a name is given).
  void AddState(AnimationClip clip);
  void AddState(std::string name, AnimationClip clip);
  // Adds "Entry", "Exit", "OnClick", "WinGold" and "Scale0" (see AnimationClips).
  void AddStandardStates();
  bool HasState(std::string_view name) const;

  // Restarts the state from time 0 and applies its first pose now. An unknown state writes a
  // warning line and changes nothing.
  void Play(std::string_view state);
  // Moves the playing state on by seconds (the engine calls it every frame).
  void Advance(float seconds);

  // The state last played ("" if none), its progress in [0, 1], and whether it is still running.
  const std::string& CurrentState() const { return current_; }
  float Progress() const;
  bool IsPlaying() const;
  // Seconds into the current state.
  float StateTime() const { return time_; }

  // What the animator contributes to layout: an offset in reference pixels and an opacity.
  glm::vec3 PositionOffset() const { return offset_; }
  float Opacity() const { return opacity_; }

  // Frame step 6: every live animator advances by deltaTime.
  static void AdvanceAll(float deltaTime);

private:
  void Apply();

  std::map<std::string, AnimationClip, std::less<>> states_;
  std::string current_;
  float time_ = 0.0f;
  float length_ = 0.0f;
  glm::vec3 offset_{0.0f};
  float opacity_ = 1.0f;
  bool running_ = false;  // in the list of animators the frame advances
};
