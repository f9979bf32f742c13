/*
 * Describes a capsule to the physics code as simple shapes: a box with a circle at each end, or
 * one circle when there is no straight part. The shapes are worked out from size and direction on
 * each call, so the setters only store a value and report a real change.
 */
#include "Engine/Physics/CapsuleCollider2D.hpp"

#include <algorithm>

#include "Engine/Core/Json.hpp"

namespace eng {

// Takes the integers 0 and 1 or the two exact names. Anything else, such as 1.0 or "vertical", is
// reported through the context and leaves the output as it was.
void FieldCodec<CapsuleDirection2D>::Read(const Json& j, CapsuleDirection2D& out, ReadContext& ctx) {
  if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
    out = static_cast<CapsuleDirection2D>(j.get<int>());
  } else if (j.is_string() && j.get<std::string>() == "Vertical") {
    out = CapsuleDirection2D::Vertical;
  } else if (j.is_string() && j.get<std::string>() == "Horizontal") {
    out = CapsuleDirection2D::Horizontal;
  } else {
    ctx.Fail("expected a capsule direction: 0 or \"Vertical\", 1 or \"Horizontal\"");
  }
}

void CapsuleCollider2D::SetSize(Vec2 size) {
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

// A vertical capsule of size 1 by 3 has radius 0.5 and a straight part of 2. That gives a box of 1
// by 2 and circles centred 1 above and below the offset, so the ends reach 1.5, half the full
// height.
void CapsuleCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? size_.x : size_.y;
  float along = vertical ? size_.y : size_.x;
  float radius = across * 0.5f;
  float straight = along - across;  // the length between the two round ends
  if (straight <= 0) {
    // Too short for a straight part: a circle as wide as the capsule.
    out.push_back(ColliderShape{ColliderShape::Kind::Circle, offset(), {}, radius});
    return;
  }
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 boxSize = vertical ? Vec2{across, straight} : Vec2{straight, across};
  out.push_back(ColliderShape{ColliderShape::Kind::Box, offset(), boxSize, 0});
  out.push_back(ColliderShape{ColliderShape::Kind::Circle, offset() + axis * (straight * 0.5f), {}, radius});
  out.push_back(ColliderShape{ColliderShape::Kind::Circle, offset() - axis * (straight * 0.5f), {}, radius});
}

void CapsuleCollider2D::Reflect(TypeBuilder<CapsuleCollider2D>& t) {
  ReflectCommon(t);
  t.Property<Vec2>(
       "size", [](const CapsuleCollider2D& c) { return c.size(); },
       [](CapsuleCollider2D& c, const Vec2& v) { c.SetSize(v); })
      .Property<CapsuleDirection2D>(
          "direction", [](const CapsuleCollider2D& c) { return c.direction(); },
          [](CapsuleCollider2D& c, const CapsuleDirection2D& v) { c.SetDirection(v); });
}

}  // namespace eng
