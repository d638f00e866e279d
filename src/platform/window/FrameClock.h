#pragma once
// The window's frame clock: the time between two frames, measured on a monotonic counter, never
// negative, and capped so that a stall (a dragged window, a debugger) does not jump the game
// ahead by seconds.
class FrameClock {
public:
  explicit FrameClock(double maxStep = 0.25) : maxStep_(maxStep) {}

  // Seconds since the previous Tick (0 on the first), clamped to [0, maxStep]; `now` in seconds
  // from any fixed origin. A now earlier than the previous one counts as no time at all.
  float Tick(double now);
  // Tick on the system's monotonic counter.
  float Tick();
  // Seconds on the monotonic counter.
  static double Now();

private:
  double maxStep_;
  double last_ = 0.0;
  bool started_ = false;
};
