#pragma once
// Drives a running game from a script, one command a line ("#" starts a comment):
//   wait S | frames N | tap NAME | back | net on | net off | shot FILE | dump | quit
// Time advances in fixed steps, paced to the wall clock unless realTime is off (paced frames may
// lag the wall clock by half a second and then run back to back; a result from a background
// thread, a sound device or the end of a command brings them back on time). Run returns the
// process exit status: 0 at the end of the script (or when the game quits), 2 on a script error
// (reported with its line number), 1 on anything else.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Engine;
class GameObject;

class ScriptRunner {
public:
  // The most frames one `frames` or `wait` may advance (about 46 hours at 60 a second): more is a
  // script error, never a count that wraps.
  static constexpr int MAX_FRAMES = 10'000'000;

  // Writes the frame as PNG; returns false with a reason when it cannot.
  using ShotFunction = std::function<bool(const std::string& file, std::string& error)>;

  // Dumps go to out; script errors (the line and why) to errors, which is out unless given.
  ScriptRunner(Engine& engine, float step, bool realTime, std::ostream& out);
  ScriptRunner(Engine& engine, float step, bool realTime, std::ostream& out, std::ostream& errors);

  // A section of its own in every dump, under the given name.
  void AddDumpSection(std::string name, std::function<nlohmann::json()> section);
  void SetShotFunction(ShotFunction shot) { shot_ = std::move(shot); }

  int RunFile(const std::string& path);
  int Run(std::istream& script);

  // Advances the game by whole steps covering seconds (at least one step when seconds > 0).
  void Advance(double seconds);
  void Frames(int count);
  // The JSON line that `dump` prints.
  nlohmann::json Dump() const;
  // Objects named (or at the path from a root, "a/b/c") that a tap at their centre would reach,
  // from the last layout, in creation order.
  static std::vector<GameObject*> TapTargets(Engine& engine, const std::string& nameOrPath);
  std::vector<GameObject*> TapTargets(const std::string& nameOrPath) const { return TapTargets(engine_, nameOrPath); }

private:
  bool Execute(const std::string& command, const std::string& argument, std::string& error);
  void OneFrame();

  Engine& engine_;
  float step_;
  bool realTime_;
  std::ostream& out_;
  std::ostream& errors_;
  ShotFunction shot_;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
  bool quit_ = false;
};
