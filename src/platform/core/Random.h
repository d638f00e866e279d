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
};
