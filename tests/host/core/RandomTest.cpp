// The seedable random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "host/core/Random.h"

using namespace host;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
  // Reseeds the one shared generator on each call, so a list depends on its seed alone.
  auto draw = [](std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(Random::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
  // Seed 0 must give a sequence of its own and not share that of 1.
  EXPECT_NE(draw(0), draw(1));
}

TEST(RandomTest, IntegerRangeExcludesTheMaximumFloatRangeIncludesIt) {
  Random::InitState(1);
  std::set<int> seen;
  // With 2000 draws over five values, missing one is practically impossible.
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

  struct Case {
    int min, max, expected;
  };
  // An empty or reversed range returns its minimum; 4 to 5 holds only 4.
  for (const Case& c : {Case{5, 5, 5}, Case{5, 2, 5}, Case{4, 5, 4}})
    EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
  // The whole int span does not overflow.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);

  // Start at the opposite ends, so that the draws pull them apart. About 20 of 20000 values should
  // fall below 0.001.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(2.f, 3.f);
    ASSERT_GE(v, 2.f);
    ASSERT_LE(v, 3.f);
    lo = std::min(lo, Random::value());
    hi = std::max(hi, Random::value());
  }
  EXPECT_GE(lo, 0.f);
  EXPECT_LE(hi, 1.f);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
