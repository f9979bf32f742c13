#pragma once
// A capsule collider: a box of `size` whose two ends along `direction` are
// round (half circles as wide as the box). One shorter along its direction
// than across is a circle of that width. It is one collider in every contact
// and query, though the physics step holds it as a box between two circles.
#include "Engine/Physics/Collider2D.hpp"

namespace eng {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Content writes a direction as 0/1 or as "Vertical"/"Horizontal".
template <>
struct FieldCodec<CapsuleDirection2D> {
  static void Read(const Json& j, CapsuleDirection2D& out, ReadContext& ctx);
  static void Write(const CapsuleDirection2D& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

class CapsuleCollider2D : public Collider2D {
  ENG_COMPONENT(CapsuleCollider2D)

 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

  void CollectShapes(std::vector<ColliderShape>& out) const override;

  static void Reflect(TypeBuilder<CapsuleCollider2D>& t);

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace eng
