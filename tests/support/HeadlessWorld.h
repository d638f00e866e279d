#pragma once
// The headless world every game test runs in: an engine with the UI installed, test doubles for
// the services (preferences in memory, the recording analytics and remote-config doubles once a
// test installs them), captured log lines, and helpers that step time, tap objects by name, press
// back and switch the network. Destroying the world clears every override it made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferences.h"

class HeadlessWorld {
public:
  explicit HeadlessWorld(float step = 1.0f / 60);
  ~HeadlessWorld();

  Engine& engine() { return engine_; }
  MemoryPreferences& prefs() { return *prefs_; }

  // Registers a scene builder and loads it now.
  void LoadScene(int index, const std::string& name, std::function<void()> build);

  // Frames of the fixed step; Advance runs whole steps covering seconds.
  void Step(int frames = 1);
  void Advance(double seconds);
  // Steps until pred is true or seconds of game time pass; returns pred's last value.
  bool AdvanceUntil(const std::function<bool()>& pred, double seconds);

  // Taps the centre of the one object with that name (or path) a tap can reach; fails the test
  // when there is none or more than one. The tap lands in the next frame, which this runs.
  void Tap(const std::string& nameOrPath);
  // The one object of that name (or path) a tap can reach now, or null.
  GameObject* Tappable(const std::string& nameOrPath);
  // Steps until Tappable(nameOrPath) finds it or seconds of game time pass.
  bool WaitTappable(const std::string& nameOrPath, double seconds = 5.0);
  // The first object active in the hierarchy with that name, anywhere in the scenes, or null.
  GameObject* Find(const std::string& name);
  void TapAt(glm::vec2 screenPoint);
  void PressBack();
  void SetOnline(bool online);

  // Captured log lines since the world was made (or ClearLog).
  std::vector<LogLine> Log() const { return Debug::Captured(); }
  bool Logged(const std::string& text, LogLevel level = LogLevel::INFO) const { return Debug::Contains(text, level); }
  void ClearLog() { Debug::ClearCapture(); }
  int ErrorCount() const;

  float step() const { return step_; }

private:
  Engine engine_;
  std::shared_ptr<MemoryPreferences> prefs_;
  float step_;
};
