#pragma once
// Where a sprite lands in the world: the object's world transform flattened
// to a 2D affine map (mirroring and scale included).
#include <algorithm>

#include "Engine/Core/Object.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::render_detail {

struct Affine2D {
  Vec2 origin;
  Vec2 ax{1, 0};  // where local +x (one unit) goes
  Vec2 ay{0, 1};  // where local +y goes
  Vec2 Apply(Vec2 local) const { return origin + ax * local.x + ay * local.y; }
  bool Mirrored() const { return ax.x * ay.y - ax.y * ay.x < 0; }
};

// Named apart from the physics files' WorldAffine in this same namespace: inline
// functions differing only in return type share one linker symbol, and the
// linker would silently keep just one of the two.
inline Affine2D WorldAffine2D(const Transform& t) {
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 x = t.TransformPoint({1, 0, 0});
  Vec3 y = t.TransformPoint({0, 1, 0});
  return {o.xy(), (x - o).xy(), (y - o).xy()};
}

// Corners in world units, in the order bottom-left, bottom-right, top-right, top-left
// of the sprite's own frame (before any flip).
struct Quad {
  Vec2 corner[4];
};

inline Quad SpriteQuad(const Affine2D& m, const Sprite& sprite, bool flipX, bool flipY) {
  Bounds2D b = sprite.localBounds();
  // A flip mirrors the frame about its pivot; each corner stays tied to its texture corner.
  auto at = [&](float x, float y) { return m.Apply({flipX ? -x : x, flipY ? -y : y}); };
  return {{at(b.min.x, b.min.y), at(b.max.x, b.min.y), at(b.max.x, b.max.y), at(b.min.x, b.max.y)}};
}

inline Bounds2D QuadBounds(const Quad& q) {
  Bounds2D b{q.corner[0], q.corner[0]};
  for (const Vec2& c : q.corner) {
    b.min.x = std::min(b.min.x, c.x);
    b.min.y = std::min(b.min.y, c.y);
    b.max.x = std::max(b.max.x, c.x);
    b.max.y = std::max(b.max.y, c.y);
  }
  return b;
}

}  // namespace eng::render_detail
