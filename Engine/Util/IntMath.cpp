#include "Engine/Util/IntMath.hpp"

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Modulo-2^32 narrowing; well defined for every int64 since C++20.
constexpr std::int32_t Wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

}  // namespace

std::int32_t MulDiv(std::int32_t x, std::int32_t num, std::int32_t den) {
  if (den == 0) return 0;
  // |x * num| <= 2^62, so the product and the quotient fit in int64; the
  // division truncates toward zero.
  return Wrap(std::int64_t{x} * num / den);
}

std::int32_t Percent(std::int32_t x, std::int32_t p) { return MulDiv(x, p, 100); }

std::int32_t AddWrap(std::int32_t a, std::int32_t b) { return Wrap(std::int64_t{a} + b); }
std::int32_t SubWrap(std::int32_t a, std::int32_t b) { return Wrap(std::int64_t{a} - b); }
std::int32_t MulWrap(std::int32_t a, std::int32_t b) { return Wrap(std::int64_t{a} * b); }

std::int32_t TruncToInt(float f) {
  if (std::isnan(f)) return 0;
  // Both limits are exact in a float: -2^31 converts directly, 2^31 is the
  // first value past INT32_MAX.
  if (f >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(f);
}

}  // namespace eng
