// The game's random numbers must not depend on the standard library: one seed, one game, natively
// and in the browser build (whose library turns the same draws into other numbers).
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Random.h"

TEST(Random, ASeedGivesTheSameNumbersOnEveryPlatform) {
  // mt19937(7)'s first outputs (fixed by the standard) are 327741615, 976413892, 3349725721,
  // 1369975286, 1882953283, 4201435347, 3107259287, 1956722279: each one modulo 100.
  Random::InitState(7);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(0, 100));
  EXPECT_EQ(drawn, (std::vector<int>{15, 92, 21, 86, 83, 47, 87, 79}));
}

TEST(Random, RangesStayInsideTheirBoundsAndReachBothEnds) {
  struct Case { int min, max; };
  for (Case c : {Case{0, 2}, Case{-3, 2}, Case{5, 6}, Case{INT_MIN, INT_MAX}}) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int value = Random::Range(c.min, c.max);
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      seen.insert(value);
    }
    if (int64_t(c.max) - c.min <= 5) {
      EXPECT_EQ(seen.size(), size_t(c.max - c.min)) << c.min << ".." << c.max;
    }
  }
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, -1), 4);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}
