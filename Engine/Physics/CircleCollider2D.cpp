/*
 * Holds a radius of zero or more and hands it out as one circle shape at the offset; an unchanged
 * radius raises no change notice.
 */
#include "Engine/Physics/CircleCollider2D.hpp"

#include <algorithm>

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
  radius = std::max(0.0f, radius);
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape{ColliderShape::Kind::Circle, offset(), {}, radius_});
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  ReflectCommon(t);
  // Writing through SetRadius keeps the lower limit for reflected values too.
  t.Property<float>(
      "radius", [](const CircleCollider2D& c) { return c.radius(); },
      [](CircleCollider2D& c, const float& v) { c.SetRadius(v); });
}

}  // namespace eng
