/*
 * Links a collider component to the physics world and answers questions about its shape and
 * contacts. Enabling registers it and disabling removes it; in between, setters store the new
 * value and pass the change on only while a proxy exists. Contact and point queries need that
 * proxy and answer false without it, whereas bounds() works from the component's own fields and
 * transform.
 */
#include "Engine/Physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

Object& Collision2D::object() const { return collider->object(); }
Transform& Collision2D::transform() const { return collider->object().transform(); }

Collider2D::~Collider2D() {
  // OnDisable always comes first in a normal life; never leave the physics
  // world holding a collider that is gone.
  if (proxy_ && physics_) {
    LogError("A collider was destroyed while still in the physics world");
    physics_->impl().Forget(*this);
  }
}

void Collider2D::OnEnable() {
  // Kept for the later calls. When it is null the collider still holds its settings and can give
  // its bounds.
  physics_ = world().GetSystem<PhysicsWorld>();
  if (physics_) physics_->impl().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->impl().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  // Without a proxy nothing needs to be told: the fields keep the new values for when shapes are
  // next collected.
  if (proxy_ && physics_) physics_->impl().ColliderShapeChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (proxy_ && physics_) physics_->impl().ColliderTriggerChanged(*this);
}

void Collider2D::SetQueryZone(bool zone) {
  if (zone == queryZone_) return;
  queryZone_ = zone;
  // Shares the trigger path, as both flags go through the same update.
  if (proxy_ && physics_) physics_->impl().ColliderTriggerChanged(*this);
}

void Collider2D::SetFriction(float friction) {
  // Unlike the offset and trigger setters, this one passes the value on even if it did not change.
  friction_ = std::max(0.0f, friction);
  if (proxy_ && physics_) physics_->impl().ColliderMaterialChanged(*this);
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = std::max(0.0f, bounciness);
  if (proxy_ && physics_) physics_->impl().ColliderMaterialChanged(*this);
}

void Collider2D::SetOneWay(bool oneWay) {
  oneWay_ = oneWay;
  if (proxy_ && physics_) physics_->impl().ColliderMaterialChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The body the physics world already holds wins over a search of the hierarchy.
  if (proxy_ && proxy_->body) return proxy_->body->rigidbody;
  // Not in the world: the body it would belong to.
  for (const Object* o = &object(); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds2D Collider2D::bounds() const {
  physics_detail::Affine2 frame = physics_detail::WorldAffine(object().transform());
  std::vector<ColliderShape> shapes;
  CollectShapes(shapes);
  bool any = false;
  Bounds2D b;
  auto grow = [&](Vec2 p, float pad) {
    Bounds2D box{{p.x - pad, p.y - pad}, {p.x + pad, p.y + pad}};
    // The first box is taken as it is; merging it with the zeroed default would always pull the
    // world origin into the result.
    if (!any) {
      b = box;
      any = true;
      return;
    }
    b.min = {std::min(b.min.x, box.min.x), std::min(b.min.y, box.min.y)};
    b.max = {std::max(b.max.x, box.max.x), std::max(b.max.y, box.max.y)};
  };
  float stretch = frame.MaxScale();
  for (const ColliderShape& s : shapes) {
    if (s.kind == ColliderShape::Kind::Circle) {
      grow(frame.Apply(s.center), s.radius * stretch);
    } else {
      Vec2 h = s.size * 0.5f;
      // All four corners are transformed, since under rotation any of them may be the outermost.
      for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        grow(frame.Apply(s.center + corner), std::max(0.0f, s.radius) * stretch);
    }
  }
  // A collider with no shapes gives an empty box at the object's position, without the offset.
  if (!any) {
    Vec2 p = object().transform().position().xy();
    return Bounds2D{p, p};
  }
  return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  return proxy_ && physics_detail::ContainsPoint(*proxy_, physics_detail::ToB2(point));
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!proxy_ || !other.proxy_ || !physics_) return false;
  return physics_->impl().IsTouching(*proxy_, *other.proxy_);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
  if (!proxy_ || !physics_) return false;
  return physics_->impl().IsTouchingLayers(*proxy_, layerMask);
}

}  // namespace eng
