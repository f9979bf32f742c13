/*
 * Checks eng's integer helpers at the edges of their input: Percent and TruncToInt through tables
 * of inputs and expected values, the others through direct comparisons. Fractions are dropped
 * toward zero throughout. Results out of range are treated in two ways: the integer helpers wrap
 * modulo 2^32, while TruncToInt clamps to kMin or kMax and turns NaN into 0. The tests share just
 * those two constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/Util/IntMath.hpp"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct PercentCase {
  std::int32_t x, p, expected;
};

TEST(IntMath, PercentTruncatesTowardZeroAndWrapsOnOverflow) {
  // The last row squares kMin to 2^62, which still fits 64 bits. Dividing by 100 gives
  // 46116860184273879, and the expected value is the low 32 bits of that.
  const PercentCase cases[] = {
      {200, 15, 30},
      {7, 50, 3},
      {-7, 50, -3},  // toward zero, not down to -4
      {7, -50, -3},
      {-7, -50, 3},
      {99, 1, 0},
      {-99, 1, 0},
      {0, 1000, 0},
      {150, 110, 165},
      {kMax, 100, kMax},  // the product is taken exactly before dividing
      {kMin, 100, kMin},
      {kMax, 50, 1073741823},
      // Results beyond 32 bits wrap modulo 2^32: 2147483647 * 200 / 100.
      {kMax, 200, -2},
      {kMin, -100, kMin},
      {kMin, kMin, static_cast<std::int32_t>(std::int64_t{kMin} * kMin / 100 % (std::int64_t{1} << 32))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eng::Percent(c.x, c.p), c.expected) << c.x << " * " << c.p << " / 100";
  }
}

TEST(IntMath, MulDivAndWrappingHelpers) {
  EXPECT_EQ(eng::MulDiv(10, 3, 4), 7);
  EXPECT_EQ(eng::MulDiv(-10, 3, 4), -7);
  EXPECT_EQ(eng::MulDiv(10, 3, -4), -7);
  EXPECT_EQ(eng::MulDiv(kMin, 1, -1), kMin);  // 2^31 wraps back to INT32_MIN
  // A zero divisor gives 0 instead of trapping.
  EXPECT_EQ(eng::MulDiv(5, 5, 0), 0);

  EXPECT_EQ(eng::AddWrap(kMax, 1), kMin);
  EXPECT_EQ(eng::AddWrap(kMin, -1), kMax);
  EXPECT_EQ(eng::AddWrap(-5, 3), -2);
  EXPECT_EQ(eng::SubWrap(kMin, 1), kMax);
  EXPECT_EQ(eng::MulWrap(65536, 65536), 0);
  // 4294967294 is 2 short of 2^32, hence -2.
  EXPECT_EQ(eng::MulWrap(kMax, 2), -2);
  EXPECT_EQ(eng::MulWrap(kMin, -1), kMin);
  EXPECT_EQ(eng::MulWrap(-3, 7), -21);
}

struct TruncCase {
  float f;
  std::int32_t expected;
};

TEST(IntMath, TruncToIntIsDefinedForEveryFloat) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Neighbouring floats are 128 apart just below 2^31 and 256 apart just above it, so the boundary
  // rows sit at those distances.
  const TruncCase cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {2.9f, 2},
      {-2.9f, -2},
      {0.999f, 0},
      {-0.999f, 0},
      {16777216.0f, 16777216},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, kMax},
      {3e9f, kMax},
      {-2147483648.0f, kMin},
      {-2147483904.0f, kMin},  // the first float below -2^31
      {-3e9f, kMin},
      {inf, kMax},
      {-inf, kMin},
      {std::numeric_limits<float>::max(), kMax},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {-std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::TruncToInt(c.f), c.expected) << c.f;
}

}  // namespace
