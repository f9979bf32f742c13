#pragma once
// A box collider: `size` centred on the offset, optionally rounded by
// `edgeRadius` (the rounding grows the box outwards).
#include "Engine/Physics/Collider2D.hpp"

namespace eng {

class BoxCollider2D : public Collider2D {
  ENG_COMPONENT(BoxCollider2D)

 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

  void CollectShapes(std::vector<ColliderShape>& out) const override;

  static void Reflect(TypeBuilder<BoxCollider2D>& t);

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace eng
