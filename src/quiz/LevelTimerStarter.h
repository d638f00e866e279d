#pragma once
// Drives the game window's level timer (Tiempo), which only counts and never starts itself:
// whenever the game window opens with the timer stopped, the timer is refilled and started, so
// every level (and every replay after a time-out) gets the full time, while a level left for the
// settings, the shop or the out-of-lives window keeps the time it had. It stops the timer as soon
// as the level is answered or the lives are gone, so a time-out can never land in the moment
// between a right answer and the win window, or the out-of-lives window.
#include "platform/core/Component.h"
#include "quiz/Tiempo.h"

class LevelTimerStarter : public Component {
public:
  Ref<Tiempo> timer;  // the game window's timer (scene)

  void Update() override;

private:
  bool wasOpen_ = false;
  int haltedLevel_ = -1;  // the level whose running timer this driver halted when the lives ran out
};
