#include "platform/runner/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/OverlayStack.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/sched/BackgroundWork.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
// A stored value as the dump shows it: a long one (the question table runs to megabytes) as its
// start and its length, so a dump stays a line a person can read.
std::string DumpedValue(std::string value) {
  constexpr size_t LONGEST = 256, SHOWN = 80;
  if (value.size() <= LONGEST) return value;
  size_t cut = SHOWN;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return value.substr(0, cut) + "… (" + std::to_string(value.size()) + " bytes)";
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, float step, bool realTime, std::ostream& out)
    : ScriptRunner(engine, step, realTime, out, out) {}

// A step that is zero, negative or NaN falls back to 1/60, since wait and Advance divide by it.
ScriptRunner::ScriptRunner(Engine& engine, float step, bool realTime, std::ostream& out, std::ostream& errors)
    : engine_(engine), step_(step > 0 ? step : 1.0f / 60), realTime_(realTime), out_(out), errors_(errors) {}

void ScriptRunner::AddDumpSection(std::string name, std::function<nlohmann::json()> section) {
  sections_.emplace_back(std::move(name), std::move(section));
}

int ScriptRunner::RunFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    errors_ << "error: cannot open the script " << path << std::endl;
    return 1;
  }
  return Run(file);
}

namespace {
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  // Cleared here so that a runner whose last script ended with quit can run another.
  quit_ = false;
  while (!quit_ && !engine_.HasQuit() && std::getline(script, line)) {
    ++number;
    // The hash cuts the line wherever it stands, even inside an argument, so an object with # in
    // its name cannot be named in full.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    size_t space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    // Only the first blank splits the line, so names may hold spaces: "tap Play Button" gives the
    // argument "Play Button".
    std::string argument = space == std::string::npos ? "" : Trim(line.substr(space));
    std::string error;
    if (!Execute(command, argument, error)) {
      // Flushed first so that earlier dumps come out before the error when both streams end in the
      // same place.
      out_.flush();
      errors_ << "script error: line " << number << ": " << error << std::endl;
      return 2;
    }
  }
  out_.flush();
  return 0;
}

bool ScriptRunner::Execute(const std::string& command, const std::string& argument, std::string& error) {
  auto number = [&](double& value) {
    char* end = nullptr;
    value = std::strtod(argument.c_str(), &end);
    if (argument.empty() || *end != '\0' || !std::isfinite(value) || value < 0) {
      error = command + " needs a non-negative number, not \"" + argument + "\"";
      return false;
    }
    return true;
  };
  auto noArgument = [&] {
    if (argument.empty()) return true;
    error = command + " takes no argument";
    return false;
  };
  if (command == "wait") {
    double seconds;
    if (!number(seconds)) return false;
    if (seconds / step_ > MAX_FRAMES) {
      error = "wait " + argument + " is out of range: more than " + std::to_string(MAX_FRAMES) + " frames";
      return false;
    }
    Advance(seconds);
  } else if (command == "frames") {
    double count;
    if (!number(count) || count != std::floor(count)) {
      if (error.empty()) error = "frames needs a whole number of frames";
      return false;
    }
    if (count > MAX_FRAMES) {
      error = "frames " + argument + " is out of range: at most " + std::to_string(MAX_FRAMES);
      return false;
    }
    Frames(int(count));
  } else if (command == "tap") {
    if (argument.empty()) {
      error = "tap needs the name of an object";
      return false;
    }
    UiSystem::ComputeLayout();
    auto targets = TapTargets(argument);
    if (targets.size() != 1) {
      error = targets.empty() ? "no object named \"" + argument + "\" can be tapped"
                              : std::to_string(targets.size()) + " objects named \"" + argument +
                                    "\" can be tapped; give a path (a/b/c)";
      return false;
    }
    engine_.QueueTap(UiSystem::ScreenCenter(targets[0]));
    Frames(1);
  } else if (command == "back") {
    if (!noArgument()) return false;
    engine_.QueueBack();
    Frames(1);
  } else if (command == "net") {
    if (argument != "on" && argument != "off") {
      error = "net takes on or off";
      return false;
    }
    Application::OverrideReachability(argument == "on" ? NetworkReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK
                                                       : NetworkReachability::NOT_REACHABLE);
  } else if (command == "shot") {
    if (argument.empty()) {
      error = "shot needs a file name";
      return false;
    }
    if (!shot_) {
      error = "shot needs the drawing front end, which this run does not have";
      return false;
    }
    if (!shot_(argument, error)) return false;
  } else if (command == "dump") {
    if (!noArgument()) return false;
    out_ << Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  } else if (command == "quit") {
    if (!noArgument()) return false;
    quit_ = true;
  } else {
    error = "unknown command \"" + command + "\"";
    return false;
  }
  return true;
}

namespace {
using PaceClock = std::chrono::steady_clock;

// A paced run lets its frames fall up to this far behind the wall clock, then runs the ones due
// back to back: a sleep and its wake-up cost far more than an idle frame, so one of them serves
// several frames. Every frame still runs, one step each; only when they run moves. The last frame
// of a command keeps to its time (a `wait 1` still takes a second).
constexpr double PACE_LAG = 0.5;
// Further behind than the lag and this (the process was stopped, or frames cost more than a
// step) the pace starts again from now rather than catching up.
constexpr double PACE_STALL = 0.25;

// A result posted by a background thread ends the lag: the frames then run on time again, so a
// chain of requests takes no longer than it would frame by frame.
struct PaceWake {
  std::mutex mutex;
  std::condition_variable posted;
  bool woken = false;

  static PaceWake& Get() {
    static PaceWake wake;
    return wake;
  }
  static void Wake() {
    PaceWake& w = Get();
    {
      std::lock_guard lock(w.mutex);
      w.woken = true;
    }
    w.posted.notify_one();
  }
  // Sleeps until `latest`, or after a post until `due`.
  void Until(PaceClock::time_point due, PaceClock::time_point latest) {
    std::unique_lock lock(mutex);
    PaceClock::time_point until = latest;
    while (PaceClock::now() < until) {
      if (std::exchange(woken, false)) {
        until = due;
        continue;
      }
      posted.wait_until(lock, until);
    }
  }
};
}  // namespace

void ScriptRunner::OneFrame() {
  // In lockstep a frame begins only once the background jobs have handed their results over.
  if (BackgroundWork::Lockstep()) BackgroundWork::WaitIdle();
  engine_.Tick(step_);
}

void ScriptRunner::Advance(double seconds) {
  // Whole steps; the small tolerance keeps "wait 1" at exactly 60 steps of 1/60 s.
  int steps = int(std::ceil(seconds / step_ - 1e-6));
  // A wait shorter than the tolerance, such as 1e-9 s, would otherwise round to zero steps.
  if (seconds > 0 && steps < 1) steps = 1;
  Frames(steps);
}

void ScriptRunner::Frames(int count) {
  if (!realTime_) {
    for (int i = 0; i < count && !engine_.HasQuit(); ++i) OneFrame();
    return;
  }
  const std::chrono::duration<double> step(step_);
  // Sounds play on the wall clock: while a sound device is open every frame keeps to its time.
  const double lag = engine_.services.Get<AudioBackend>() ? 0.0 : PACE_LAG;
  engine_.Queue().SetWake(&PaceWake::Wake);
  PaceClock::time_point start = PaceClock::now();
  for (int i = 0; i < count && !engine_.HasQuit(); ++i) {
    OneFrame();
    // When the next frame (or, after the last, the command's end) is due.
    auto due = start + std::chrono::duration_cast<PaceClock::duration>(step * (i + 1));
    auto now = PaceClock::now();
    if (now >= due) {
      if (now - due > std::chrono::duration<double>(lag + PACE_STALL)) start += now - due;
      continue;
    }
    double slack = std::min(lag, (count - i - 1) * double(step_));
    PaceWake::Get().Until(due, due + std::chrono::duration_cast<PaceClock::duration>(std::chrono::duration<double>(slack)));
  }
  engine_.Queue().SetWake(nullptr);
}

std::vector<GameObject*> ScriptRunner::TapTargets(Engine& engine, const std::string& nameOrPath) {
  std::vector<GameObject*> out;
  bool isPath = nameOrPath.find('/') != std::string::npos;
  std::string first = nameOrPath.substr(0, nameOrPath.find('/'));
  std::string rest = isPath ? nameOrPath.substr(nameOrPath.find('/') + 1) : "";
  // Every live object is in the registry; names are compared before anything costlier.
  for (GameObject* o : engine.AllObjects()) {
    if (!o || o->name != (isPath ? first : nameOrPath)) continue;
    // A path counts from a root only: for "Menu/Panel/Play" an object Menu with a parent is passed
    // over, and a root Menu is asked for "Panel/Play".
    GameObject* candidate = !isPath ? o : o->GetParent() ? nullptr : o->FindChild(rest);
    if (candidate && candidate->activeInHierarchy() && UiSystem::CanReceiveTap(candidate)) out.push_back(candidate);
  }
  return out;
}

nlohmann::json ScriptRunner::Dump() const {
  nlohmann::json dump;
  dump["scene"] = {{"index", engine_.ActiveScene().buildIndex}, {"name", engine_.ActiveScene().name}};
  dump["time"] = Time::timeAsDouble;
  dump["frame"] = Time::frameCount;
  nlohmann::json objects = nlohmann::json::array();
  UiSystem::ComputeLayout();
  engine_.ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    nlohmann::json entry = {{"path", o.Path()}};
    if (auto* label = o.GetComponent<Text>()) entry["text"] = label->text;
    // Buttons a `tap` would reach now, so a script can tell what is on offer.
    if (o.GetComponent<Selectable>() && UiSystem::CanReceiveTap(&o)) entry["tap"] = true;
    objects.push_back(std::move(entry));
  });
  dump["objects"] = std::move(objects);
  dump["overlays"] = OverlayStack::Names();
  nlohmann::json prefs = nlohmann::json::object();
  if (auto* store = engine_.services.Get<PreferencesStore>())
    for (auto& [key, value] : store->Entries()) prefs[key] = DumpedValue(std::move(value));
  dump["prefs"] = std::move(prefs);
  for (auto& [name, section] : sections_) dump[name] = section();
  return dump;
}
