#pragma once
// An axis-aligned box on the plane, in world units (y grows upwards).
#include "Engine/Math/Vec.hpp"

namespace eng {

struct Bounds2D {
  Vec2 min, max;

  constexpr Vec2 center() const { return (min + max) * 0.5f; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 extents() const { return (max - min) * 0.5f; }
  constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  constexpr bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  constexpr bool Overlaps(const Bounds2D& o) const { return Intersects(o); }
};

}  // namespace eng
