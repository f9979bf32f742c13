/*
 * Keeps a body's settings and motion in the component and mirrors them to a Box2D body when one
 * exists. Setters store the value first, then pass it on directly or through the physics world;
 * motion getters prefer the live body and fall back to the stored value or the object's transform.
 * Force-mode pushes and move targets are only recorded here, for the physics step to use. OnEnable
 * looks up the physics world and registers the body; before that, calls change just the stored
 * fields.
 */
#include "Engine/Physics/Rigidbody2D.hpp"

#include <algorithm>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

using physics_detail::FromB2;
using physics_detail::ToB2;

// Names match exactly, case included, and a number must be stored as an integer, so 1.0 is
// refused. On failure `out` is left as it was.
void FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& out, ReadContext& ctx) {
  // The range test comes before the cast, so no value outside the three enumerators gets through.
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
    out = static_cast<RigidbodyType2D>(j.get<int>());
    return;
  }
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Dynamic") return void(out = RigidbodyType2D::Dynamic);
    if (s == "Kinematic") return void(out = RigidbodyType2D::Kinematic);
    if (s == "Static") return void(out = RigidbodyType2D::Static);
  }
  ctx.Fail("expected a body type: 0 or \"Dynamic\", 1 or \"Kinematic\", 2 or \"Static\"");
}

namespace {
// Two separate nulls end up as one here: no proxy at all, and a proxy whose body is null because
// it is not simulated.
b2Body* BodyOf(const physics_detail::BodyProxy* proxy) { return proxy ? proxy->body : nullptr; }
}  // namespace

// A proxy still set here means the physics world holds a pointer to this component, so it is told
// to drop it before the memory goes.
Rigidbody2D::~Rigidbody2D() {
  if (proxy_ && physics_) {
    LogError("A body was destroyed while still in the physics world");
    physics_->impl().Forget(*this);
  }
}

void Rigidbody2D::OnEnable() {
  physics_ = world().GetSystem<PhysicsWorld>();
  if (physics_) physics_->impl().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->impl().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  // Stored before the call below, which receives just the component and has to find the new type
  // in it.
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  if (proxy_ && physics_) physics_->impl().BodyTypeChanged(*this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (proxy_ && physics_) physics_->impl().BodySimulatedChanged(*this);
}

// Gravity, drag and contacts change the body's velocity during a step, so the stored copy is used
// only when there is no body.
Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = BodyOf(proxy_)) return FromB2(b->GetLinearVelocity());
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (isStatic()) return;
  velocity_ = velocity;
  if (b2Body* b = BodyOf(proxy_)) b->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = BodyOf(proxy_)) return b->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

// Box2D works in radians: 180 degrees per second is handed over as about 3.14, while the field
// keeps 180.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (isStatic() || freezeRotation_) return;
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = BodyOf(proxy_)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetMass(float mass) {
  // Zero or a negative mass becomes 0.000001, which keeps the division in AddForce finite.
  mass_ = std::max(mass, 1e-6f);
  if (proxy_ && physics_) physics_->impl().BodyMassChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2Body* b = BodyOf(proxy_)) b->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative drag becomes 0, since negative damping would speed a body up.
  linearDrag_ = std::max(0.0f, drag);
  if (b2Body* b = BodyOf(proxy_)) b->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (b2Body* b = BodyOf(proxy_)) b->SetAngularDamping(angularDrag_);
}

// An unchanged flag returns early, which spares the mass work below. Stored spin is cleared on
// freezing, and SetAngularVelocity ignores new values until the freeze is lifted.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  if (freeze) angularVelocity_ = 0;
  if (b2Body* b = BodyOf(proxy_)) {
    b->SetFixedRotation(freeze);  // recomputes the mass from the shapes: put ours back
    physics_->impl().BodyMassChanged(*this);
  }
}

Vec2 Rigidbody2D::position() const {
  if (b2Body* b = BodyOf(proxy_)) return FromB2(b->GetPosition());
  return physics_detail::BodyPose(transform()).p;
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = BodyOf(proxy_)) return b->GetAngle() * kRadToDeg;
  return physics_detail::BodyPose(transform()).angle * kRadToDeg;
}

// Force mode is queued whatever the body type; an impulse acts at once, and on dynamic bodies
// only. Without a Box2D body the division is done here: an impulse of 6 on a mass of 2 adds 3
// metres per second.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Force) {
    pendingForce_ += force;
    hasPendingForce_ = true;
    return;
  }
  if (!isDynamic()) return;
  if (b2Body* b = BodyOf(proxy_))
    b->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    velocity_ += force / mass_;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (mode == ForceMode2D::Force) {
    // Torques add up until a step uses them, and share one flag with forces, so either kind alone
    // marks the body as having something pending.
    pendingTorque_ += torque;
    hasPendingForce_ = true;
    return;
  }
  if (!isDynamic() || freezeRotation_) return;
  // The change of spin depends on the rotational inertia, which Box2D holds and this component
  // does not. Passing true wakes a sleeping body.
  if (b2Body* b = BodyOf(proxy_)) b->ApplyAngularImpulse(torque, true);
}

// Nothing moves yet. A second call before the step replaces the first target instead of adding to
// it.
void Rigidbody2D::MovePosition(Vec2 position) {
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

bool Rigidbody2D::IsAwake() const {
  b2Body* b = BodyOf(proxy_);
  return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (b2Body* b = BodyOf(proxy_)) b->SetAwake(true);
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  using R = Rigidbody2D;
  // Values go through the public setters, so loaded content gets the same clamping and reaches a
  // live body: a mass of 0 is stored as 0.000001.
  t.Property<RigidbodyType2D>(
       "bodyType", [](const R& r) { return r.bodyType(); }, [](R& r, const RigidbodyType2D& v) { r.SetBodyType(v); })
      .Property<float>(
          "mass", [](const R& r) { return r.mass(); }, [](R& r, const float& v) { r.SetMass(v); })
      .Property<float>(
          "gravityScale", [](const R& r) { return r.gravityScale(); },
          [](R& r, const float& v) { r.SetGravityScale(v); })
      .Property<float>(
          "linearDrag", [](const R& r) { return r.linearDrag(); }, [](R& r, const float& v) { r.SetLinearDrag(v); })
      .Property<float>(
          "angularDrag", [](const R& r) { return r.angularDrag(); }, [](R& r, const float& v) { r.SetAngularDrag(v); })
      .Property<bool>(
          "freezeRotation", [](const R& r) { return r.freezeRotation(); },
          [](R& r, const bool& v) { r.SetFreezeRotation(v); })
      .Property<bool>(
          "freezeX", [](const R& r) { return r.freezeX(); }, [](R& r, const bool& v) { r.SetFreezeX(v); })
      .Property<bool>(
          "freezeY", [](const R& r) { return r.freezeY(); }, [](R& r, const bool& v) { r.SetFreezeY(v); })
      .Property<Vec2>(
          "velocity", [](const R& r) { return r.velocity(); }, [](R& r, const Vec2& v) { r.SetVelocity(v); })
      .Property<float>(
          "angularVelocity", [](const R& r) { return r.angularVelocity(); },
          [](R& r, const float& v) { r.SetAngularVelocity(v); })
      .Property<bool>(
          "simulated", [](const R& r) { return r.simulated(); }, [](R& r, const bool& v) { r.SetSimulated(v); });
}

}  // namespace eng
