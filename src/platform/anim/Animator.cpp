#include "platform/anim/Animator.h"

#include <algorithm>
#include <vector>

#include "platform/anim/AnimationClips.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
// The animators with a state still running, in creation order: the frame advances only these,
// not every animator of the scene (most hold a finished pose).
struct Running {
  Engine* engine;
  uint64_t id;
  Ref<Animator> animator;
};
std::vector<Running>& RunningAnimators() {
  static std::vector<Running> running;
  return running;
}
}  // namespace

void Animator::AddState(AnimationClip clip) {
  std::string name = clip.name;
  AddState(std::move(name), std::move(clip));
}

void Animator::AddState(std::string name, AnimationClip clip) { states_[std::move(name)] = std::move(clip); }

void Animator::AddStandardStates() {
  for (AnimationClip& clip : AnimationClips::Standard()) AddState(std::move(clip));
}

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view state) {
  auto it = states_.find(state);
  if (it == states_.end()) {
    Debug::LogWarning("Animator on " + (gameObject ? gameObject->name : std::string("?")) + ": no state named \"" +
                      std::string(state) + "\".");
    return;
  }
  current_ = it->first;
  time_ = 0.0f;
  length_ = it->second.Length();
  Apply();
  if (IsPlaying() && !running_) {
    running_ = true;
    auto& running = RunningAnimators();
    uint64_t id = GetInstanceID();
    auto at = std::upper_bound(running.begin(), running.end(), id,
                               [](uint64_t key, const Running& r) { return key < r.id; });
    running.insert(at, {Engine::TryCurrent(), id, this});
  }
}

void Animator::Advance(float seconds) {
  if (current_.empty() || time_ >= length_) return;
  time_ = std::min(time_ + std::max(seconds, 0.0f), length_);
  Apply();
}

float Animator::Progress() const {
  if (current_.empty()) return 0.0f;
  if (length_ <= 0.0f) return 1.0f;
  return std::clamp(time_ / length_, 0.0f, 1.0f);
}

bool Animator::IsPlaying() const { return !current_.empty() && time_ < length_; }

void Animator::Apply() {
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  AnimationPose pose = it->second.Sample(time_);
  Transform& t = gameObject->transform;
  if (pose.hasScale) t.localScale = pose.scale;
  if (pose.hasRotation) t.localEulerAngles = pose.rotation;
  // A state that does not move or fade the object leaves it where it is, not where the last one left it.
  offset_ = pose.hasPosition ? pose.position : glm::vec3(0.0f);
  opacity_ = pose.hasOpacity ? pose.opacity : 1.0f;
}

void Animator::AdvanceAll(float deltaTime) {
  Engine* engine = &Engine::Current();
  // Advancing writes only the animator's own object and plays nothing, so the list holds still.
  std::erase_if(RunningAnimators(), [&](const Running& r) {
    Animator* animator = r.animator.Get();
    if (!animator) return true;
    if (r.engine != engine) return false;
    if (animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
    if (animator->IsPlaying()) return false;
    animator->running_ = false;
    return true;
  });
}
