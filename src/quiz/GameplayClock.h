#pragma once
// The clock of play: the level timer and the answers that come a moment after a tap run on it.
// It stands still while something covers the whole game (a full-screen ad or the consent form),
// so nothing of a level moves on, runs out or answers behind it; meanwhile the back key belongs
// to that overlay. Menus, window animations and music keep the engine's own clock.
#include "platform/sched/Routine.h"

class GameplayClock {
public:
  // True while a full-screen ad or the consent form is up.
  static bool Held();
  // This frame's time of play in seconds: the frame time, 0 while held.
  static float DeltaTime();
  // Waits that many seconds of play; co_await it inside a routine.
  static Routine Wait(float seconds);
};
