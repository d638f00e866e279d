#pragma once
// Plays the quiz headless the way a person would, through the same taps a script makes: it waits
// for the main menu, presses play, and on every level sometimes taps a wrong answer (only while a
// life can be spared), sometimes uses a power-up, then taps the right answer, goes on from the win
// window and spins the wheel when the gift window opens. It prints one line per level solved
// ("level N of M: taps T, ...", "+ magnifier" when the magnifier answered it) and one when the
// final-win window shows. It reads what is on screen from the game manager and the
// windows' open flags, never changes game state itself.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>

class Engine;
class ScriptRunner;

struct AutoplayOptions {
  int levels = 0;         // levels to solve before stopping; 0 plays to the final win
  uint32_t seed = 7;      // the player's choices (wrong taps, power-ups)
  int wrongPercent = 30;  // chance of a wrong tap before the right one
  int powerUpPercent = 25;
};

class Autoplay {
public:
  Autoplay(Engine& engine, ScriptRunner& runner, std::ostream& out, AutoplayOptions options);

  // Plays; 0 when the final-win window was reached or `levels` were solved, 1 when the game got
  // stuck (a window that never came, the no-connection notice, no lives), with a line saying why.
  int Run();

private:
  bool WaitFor(const std::function<bool()>& condition, double seconds);
  bool CanTap(const std::string& name) const;
  // Brings the layout up to date once a frame: between frames nothing on screen moves, so one
  // check serves every look until the next frame runs.
  void Look() const;
  bool Tap(const std::string& name);
  bool Chance(int percent);
  // Uses the bomb or the magnifier when the stock or the coins allow; true when one was used.
  bool TryPowerUp();
  bool SpinWheel();
  int Stuck(const std::string& why);

  Engine& engine_;
  ScriptRunner& runner_;
  std::ostream& out_;
  AutoplayOptions options_;
  std::mt19937 random_;
  mutable uint64_t lookedAtFrame_ = UINT64_MAX;
};
