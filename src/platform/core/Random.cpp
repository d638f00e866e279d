#include "platform/core/Random.h"

#include <random>

namespace {
// mt19937's output is fixed by the C++ standard; the standard distributions are not (libstdc++ and
// libc++ turn the same draws into different numbers), so the ranges below are our own and one
// seed plays the same game on every platform.
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::Below(uint64_t count) {
  if (count <= 1) return 0;
  // Draws above the last whole multiple of count are thrown back, so every value is as likely.
  const uint64_t span = uint64_t(std::mt19937::max()) + 1;
  const uint64_t limit = span - span % count;
  uint64_t draw;
  do draw = Generator()(); while (draw >= limit);
  return uint32_t(draw % count);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return int(int64_t(minInclusive) + Below(uint64_t(int64_t(maxExclusive) - minInclusive)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Generate in [0, 1] inclusive by scaling a 24-bit integer.
  float unit = float(Below((1u << 24) + 1)) / float(1u << 24);
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

float Random::Value() { return Range(0.0f, 1.0f); }
