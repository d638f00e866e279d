/*
 * Drives the engine without a window, with a fixed random seed, screen size and time step so that
 * runs repeat. Taps and the back key are queued on the engine, then one frame is run to deliver
 * them. The stepping loops stop early once the engine has quit.
 */
#include "support/HeadlessWorld.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/UiSystem.h"

HeadlessWorld::HeadlessWorld(float step) : prefs_(std::make_shared<MemoryPreferences>()), step_(step) {
  Debug::SetStderr(false);
  Debug::StartCapture();
  Screen::width = 1080;
  Screen::height = 1920;
  Random::InitState(12345);
  Application::SetLaunchBrowser(false);
  Application::OverrideReachability(NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK);
  // The engine shares the preferences object that prefs() hands to the test, so each sees what the
  // other writes.
  engine_.services.Set<PreferencesStore>(prefs_);
  InstallUi(engine_);
}

HeadlessWorld::~HeadlessWorld() {
  Application::ClearOverrides();
  Debug::StopCapture();
  Debug::SetStderr(true);
}

void HeadlessWorld::LoadScene(int index, const std::string& name, std::function<void()> build) {
  engine_.RegisterScene(index, name, std::move(build));
  engine_.LoadSceneNow(index);
}

void HeadlessWorld::Step(int frames) {
  for (int i = 0; i < frames && !engine_.HasQuit(); ++i) engine_.Tick(step_);
}

void HeadlessWorld::Advance(double seconds) {
  // The small margin absorbs division error: a quotient of 3.0000001 gives 3 steps, not 4. A
  // positive time too short to survive it still runs one step.
  int steps = int(std::ceil(seconds / step_ - 1e-6));
  Step(seconds > 0 && steps < 1 ? 1 : steps);
}

bool HeadlessWorld::AdvanceUntil(const std::function<bool()>& pred, double seconds) {
  int steps = int(std::ceil(seconds / step_));
  // The condition is checked before each tick, so one that already holds costs no frame.
  for (int i = 0; i < steps && !pred() && !engine_.HasQuit(); ++i) engine_.Tick(step_);
  return pred();
}

void HeadlessWorld::Tap(const std::string& nameOrPath) {
  UiSystem::ComputeLayout();
  auto found = ScriptRunner::TapTargets(engine_, nameOrPath);
  // On failure this returns from Tap, so found[0] is never read from an empty list.
  ASSERT_EQ(found.size(), 1u) << "objects named \"" << nameOrPath << "\" that a tap can reach";
  TapAt(UiSystem::ScreenCenter(found[0]));
}

GameObject* HeadlessWorld::Tappable(const std::string& nameOrPath) {
  UiSystem::ComputeLayout();
  auto found = ScriptRunner::TapTargets(engine_, nameOrPath);
  return found.size() == 1 ? found[0] : nullptr;
}

bool HeadlessWorld::WaitTappable(const std::string& nameOrPath, double seconds) {
  return AdvanceUntil([&] { return Tappable(nameOrPath) != nullptr; }, seconds);
}

GameObject* HeadlessWorld::Find(const std::string& name) {
  GameObject* found = nullptr;
  engine_.ForEachObject([&](GameObject& o) {
    // The walk goes on after a match, so testing found keeps the first one.
    if (!found && o.name == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

void HeadlessWorld::TapAt(glm::vec2 screenPoint) {
  engine_.QueueTap(screenPoint);
  Step();
}

void HeadlessWorld::PressBack() {
  engine_.QueueBack();
  Step();
}

void HeadlessWorld::SetOnline(bool online) {
  Application::OverrideReachability(online ? NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK
                                           : NetworkReachability::NOT_REACHABLE);
}

int HeadlessWorld::ErrorCount() const {
  int n = 0;
  for (auto& line : Debug::Captured()) n += line.level == LogLevel::ERROR;
  return n;
}
