/*
 * Draws integers and floats from one lazily created generator, seeded from the system until
 * InitState reseeds it.
 */
#include "platform/core/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2. It
  // requires min <= max, which the early return guarantees.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Generate in [0, 1] inclusive by scaling a 24-bit integer.
  float unit = float(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(Generator())) / float(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

float Random::Value() { return Range(0.0f, 1.0f); }
