/*
 * Turns clock readings into frame steps, with the first reading as the starting point.
 */
#include "platform/window/FrameClock.h"

#include <algorithm>

#include <SDL.h>

float FrameClock::Tick(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0.0f;
  }
  double step = std::clamp(now - last_, 0.0, maxStep_);
  // Readings of 5.0, 4.0 and 5.1 end with a step of 0.1, not 1.1.
  last_ = std::max(last_, now);
  return float(step);
}

float FrameClock::Tick() { return Tick(Now()); }

double FrameClock::Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
