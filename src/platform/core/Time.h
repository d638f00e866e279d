#pragma once
// Frame clock, advanced by the engine in frame step 1. Game code reads it; only the engine writes.
#include <cstdint>

struct Time {
  static inline float deltaTime = 0.0f;    // seconds of the current frame
  static inline float time = 0.0f;         // seconds since the engine started
  static inline double timeAsDouble = 0.0; // the same, without float drift
  static inline uint64_t frameCount = 0;   // frames started so far (1 during the first frame)
};
