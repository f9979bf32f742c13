/*
 * Keeps a box's size and edge radius at zero or above and hands them out as a single box shape.
 * The setters call ShapeChanged only when the limited value differs from the stored one.
 */
#include "Engine/Physics/BoxCollider2D.hpp"

#include <algorithm>

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  radius = std::max(0.0f, radius);
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  ShapeChanged();
}

void BoxCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
  out.push_back(ColliderShape{ColliderShape::Kind::Box, offset(), size_, edgeRadius_});
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  ReflectCommon(t);
  // Reflected writes go through the setters, so loaded values get the same limits and change
  // notice.
  t.Property<Vec2>(
       "size", [](const BoxCollider2D& c) { return c.size(); }, [](BoxCollider2D& c, const Vec2& v) { c.SetSize(v); })
      .Property<float>(
          "edgeRadius", [](const BoxCollider2D& c) { return c.edgeRadius(); },
          [](BoxCollider2D& c, const float& v) { c.SetEdgeRadius(v); });
}

}  // namespace eng
