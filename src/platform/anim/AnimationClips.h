#pragma once
// The game's standard clips, defined once so every window and button animates the same way:
// "Entry" pops in (scale 0 -> 1 with a small overshoot, fading in, 0.35 s), "Exit" shrinks away
// (scale 1 -> exactly 0, fading out, 0.25 s; a window closed this way stays active but can no
// longer be seen or tapped), "OnClick" gives a press (1 -> 0.9 -> 1, 0.2 s), "WinGold" pops a coin
// (grows, rises and settles back, 0.6 s) and "Scale0" hides at once (zero scale, no time).
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

class AnimationClips {
public:
  // The states' names, for the code that plays them.
  static constexpr const char* ENTRY = "Entry";
  static constexpr const char* EXIT = "Exit";
  static constexpr const char* ON_CLICK = "OnClick";
  static constexpr const char* WIN_GOLD = "WinGold";
  static constexpr const char* SCALE0 = "Scale0";

  static AnimationClip Entry();
  static AnimationClip Exit();
  static AnimationClip OnClick();
  static AnimationClip WinGold();
  static AnimationClip Scale0();
  // All five, named "Entry", "Exit", "OnClick", "WinGold", "Scale0".
  static std::vector<AnimationClip> Standard();
};
