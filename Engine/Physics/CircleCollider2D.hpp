#pragma once
// A circle collider of `radius` around the offset. Under uneven scale the
// circle stays round, growing by the larger scale.
#include "Engine/Physics/Collider2D.hpp"

namespace eng {

class CircleCollider2D : public Collider2D {
  ENG_COMPONENT(CircleCollider2D)

 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

  void CollectShapes(std::vector<ColliderShape>& out) const override;

  static void Reflect(TypeBuilder<CircleCollider2D>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
