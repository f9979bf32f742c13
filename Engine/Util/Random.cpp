#include "Engine/Util/Random.hpp"

#include <algorithm>
#include <chrono>

namespace eng {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // splitmix64 spreads any seed, 0 included, over the whole state; the state
  // can then never be all zero, the one value xoshiro cannot leave.
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
  state_[0] = static_cast<std::uint32_t>(a);
  state_[1] = static_cast<std::uint32_t>(a >> 32);
  state_[2] = static_cast<std::uint32_t>(b);
  state_[3] = static_cast<std::uint32_t>(b >> 32);
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint64_t Random::SeedFromClock() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  Seed(seed);
  return seed;
}

std::uint32_t Random::NextUInt32() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  if (min == max) return min;
  // Width of the range: 1 .. 2^32 - 1, always fits.
  const std::uint32_t span = static_cast<std::uint32_t>(min < max ? std::int64_t{max} - min : std::int64_t{min} - max);
  // Lemire's multiply-and-reject: an unbiased offset in [0, span).
  std::uint64_t product = std::uint64_t{NextUInt32()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{NextUInt32()} * span;
  }
  const std::int64_t offset = static_cast<std::int64_t>(product >> 32);
  return static_cast<std::int32_t>(min < max ? min + offset : min - offset);
}

float Random::Value() {
  // 2^24 evenly spaced values k / (2^24 - 1): exact in a float, 0 and 1 included.
  return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  if (min == max) return min;
  const float t = Value();
  // Interpolating this way cannot overflow for bounds of opposite sign;
  // the clamp absorbs rounding past either end.
  const float v = min * (1.0f - t) + max * t;
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() < 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() < 1.0f) return p;
  }
}

Random& Rng() {
  static Random shared;
  return shared;
}

}  // namespace eng
