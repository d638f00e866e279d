#include "quiz/GameplayClock.h"

#include "platform/core/OverlayStack.h"
#include "platform/core/Time.h"

bool GameplayClock::Held() { return OverlayStack::Covered(); }

float GameplayClock::DeltaTime() { return Held() ? 0.0f : Time::deltaTime; }

Routine GameplayClock::Wait(float seconds) {
  // A hair of slack so that summed frame times reach a whole number of frames.
  double left = double(seconds) - 1e-6;
  while (left > 0.0) {
    co_await NextFrame{};
    left -= DeltaTime();
  }
}
