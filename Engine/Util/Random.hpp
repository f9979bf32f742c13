#pragma once
// The random source. One fixed algorithm (xoshiro128**, seeded through
// splitmix64) implemented here rather than taken from the standard library,
// whose distributions differ between implementations: a seed gives the same
// run on every machine and compiler, which headless replays rely on.
#include <cstdint>

#include "Engine/Math/Vec.hpp"

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // Seeds from the wall clock and returns the seed, so it can be logged and
  // the run replayed.
  std::uint64_t SeedFromClock();

  // Integer in [min, max): the upper bound is never returned. Equal bounds
  // give min. Reversed bounds (max < min) give a value in (max, min], i.e.
  // the range is taken from min downwards, still excluding max.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // Float in the closed range [min, max] (either order); equal bounds give min.
  float Range(float min, float max);
  // Float in the closed range [0, 1], both ends reachable.
  float Value();
  // A point strictly inside the unit sphere / unit circle, uniformly spread.
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

  // The raw 32-bit output.
  std::uint32_t NextUInt32();

 private:
  std::uint32_t state_[4] = {};
};

// The process-wide source all game code draws from. Seeded with 0 until the
// app seeds it, so headless runs are reproducible by default.
Random& Rng();

}  // namespace eng
