/*
 * Checks that the random generator repeats itself from a seed and that its integer, float and
 * point draws keep to their bounds. The bounds tests make many draws from fixed seeds, so a
 * failure repeats on the next run, while the last test takes a seed from the clock and replays it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "Engine/Util/Random.hpp"

namespace {

TEST(Random, SameSeedSameSequenceOnEveryMachine) {
  // Pinned outputs: a change here breaks replays of recorded seeds.
  eng::Random random(12345);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 4; ++i) first.push_back(random.NextUInt32());
  EXPECT_EQ(first, (std::vector<std::uint32_t>{2314518269u, 2498321016u, 2055377852u, 4042509560u}));

  eng::Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    std::int32_t va = a.Range(0, 1000);
    ASSERT_EQ(va, b.Range(0, 1000));
    // Mixing both kinds of draw shows that they advance the generator in step.
    ASSERT_EQ(a.Value(), b.Value());
    // Different seeds may still agree on single draws, so one difference in the whole run is
    // enough.
    differs |= va != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);

  a.Seed(7);
  std::int32_t again = a.Range(-50, 50);
  a.Seed(7);
  EXPECT_EQ(a.Range(-50, 50), again);
}

TEST(Random, IntegerRangeExcludesItsUpperBound) {
  eng::Random random(1);
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    std::int32_t v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<std::int32_t>{-2, -1, 0, 1, 2}));

  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(random.Range(4, 5), 4);
    // An empty range returns its lower bound.
    ASSERT_EQ(random.Range(9, 9), 9);
    // Reversed bounds run from min downwards and still exclude max.
    std::int32_t reversed = random.Range(3, 0);
    // The possible results are 3, 2 and 1.
    ASSERT_GT(reversed, 0);
    ASSERT_LE(reversed, 3);
    // The widest range does not overflow.
    std::int64_t wide =
        random.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    ASSERT_LT(wide, std::numeric_limits<std::int32_t>::max());
  }
}

TEST(Random, FloatRangesStayWithinTheirClosedBounds) {
  eng::Random random(2);
  for (int i = 0; i < 5000; ++i) {
    float v = random.Range(0.1f, 0.7f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.7f);
    float r = random.Range(5.0f, -5.0f);
    ASSERT_GE(r, -5.0f);
    ASSERT_LE(r, 5.0f);
    // The width of this range is beyond the largest float, so computing max minus min directly
    // would give infinity.
    float huge = random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    ASSERT_TRUE(std::isfinite(huge));
  }
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 5000; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(Random, PointsLieStrictlyInsideTheUnitSphereAndCircle) {
  eng::Random random(3);
  int negativeZ = 0;
  for (int i = 0; i < 5000; ++i) {
    eng::Vec3 p = random.InsideUnitSphere();
    ASSERT_LT(p.SqrLength(), 1.0f);
    negativeZ += p.z < 0;
    eng::Vec2 q = random.InsideUnitCircle();
    ASSERT_LT(q.SqrLength(), 1.0f);
  }
  // Spread over the whole ball, not one octant.
  EXPECT_GT(negativeZ, 2000);
  EXPECT_LT(negativeZ, 3000);
}

TEST(Random, ClockSeedIsReturnedForReplay) {
  eng::Random random;
  std::uint64_t seed = random.SeedFromClock();
  // The wide range makes an accidental match with the replay very unlikely.
  std::int32_t first = random.Range(0, 1 << 30);
  eng::Random replay(seed);
  EXPECT_EQ(replay.Range(0, 1 << 30), first);
}

}  // namespace
