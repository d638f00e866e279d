#pragma once
// Seedable uniform random numbers for the game (one generator for the process).
#include <cstdint>

class Random {
public:
  static void InitState(uint32_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();
  // An integer in [0, count) drawn without bias; 0 when count is 0 or 1. The same seed gives the
  // same numbers whatever the standard library.
  static uint32_t Below(uint64_t count);
};
