#pragma once
// The clock of play: the level timer and the answers that come a moment after a tap run on it.
// It stands still while anything covers play (whatever is on the OverlayStack: an ad, the consent
// form, the share sheet, a notice), so nothing of a level moves on, runs out or answers behind it.
// Menus, window animations and music keep the engine's own clock.
#include "platform/sched/Routine.h"

class GameplayClock {
public:
  // True while an overlay covers play.
  static bool Held();
  // This frame's time of play in seconds: the frame time, 0 while held.
  static float DeltaTime();
  // Waits that many seconds of play; co_await it inside a routine.
  static Routine Wait(float seconds);
};
