#pragma once
// A physics body: makes its object (and the colliders below it that have no
// nearer body) move under the physics step.
//
// Units: metres, seconds, kilograms; angles and angular velocity in degrees.
// The mass is the one set in content (default 1), not derived from the
// shapes; the shapes only place the centre of mass and spread the inertia.
//
// Each step the body takes over its object's pose when code moved the object
// (Transform::version changed), and afterwards a dynamic or kinematic body
// writes its position and turn about z back (keeping the object's z and its
// facing: a half turn about y stays).
//
//   body types    dynamic: gravity, forces, contacts. kinematic: moves only
//                 by its velocity (or MovePosition); pushes dynamic bodies.
//                 static: never moves under the step. The type may change
//                 at any time without ending contacts that still overlap.
//   simulated     off: the body and its colliders leave the world entirely.
//   freezes       rotation, x and y position (dynamic bodies).
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

namespace physics_detail {
struct BodyProxy;
class PhysicsWorldImpl;
}  // namespace physics_detail
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: a push lasting the next physics step (calls within one step add up).
// Impulse: an instant change of velocity by impulse / mass.
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Content writes a body type as 0/1/2 or as "Dynamic"/"Kinematic"/"Static".
template <>
struct FieldCodec<RigidbodyType2D> {
  static void Read(const Json& j, RigidbodyType2D& out, ReadContext& ctx);
  static void Write(const RigidbodyType2D& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

class Rigidbody2D : public Component {
  ENG_COMPONENT(Rigidbody2D)

 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // true: kinematic; false: dynamic.
  void SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  bool isDynamic() const { return bodyType_ == RigidbodyType2D::Dynamic; }
  bool isStatic() const { return bodyType_ == RigidbodyType2D::Static; }

  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  bool freezeX() const { return freezeX_; }
  void SetFreezeX(bool freeze) { freezeX_ = freeze; }
  bool freezeY() const { return freezeY_; }
  void SetFreezeY(bool freeze) { freezeY_ = freeze; }

  // The body's pose as the physics step holds it (the object's, when not in the world).
  Vec2 position() const;
  float rotation() const;  // degrees about z

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // The Force-mode force added since the last step: what the coming step pushes with.
  Vec2 pendingForce() const { return pendingForce_; }
  // Newton-metres (Force) or the angular impulse (Impulse), counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to `position` during the next step (a kinematic or dynamic
  // body sweeps there, pushing what is in the way; a static one jumps).
  void MovePosition(Vec2 position);

  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class PhysicsWorld;
  friend class physics_detail::PhysicsWorldImpl;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool freezeX_ = false;
  bool freezeY_ = false;

  // Kept here while no body is in the world, and handed over when one is made.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second

  Vec2 pendingForce_;
  float pendingTorque_ = 0;
  bool hasPendingForce_ = false;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;

  PhysicsWorld* physics_ = nullptr;
  physics_detail::BodyProxy* proxy_ = nullptr;  // owned by the physics world
};

}  // namespace eng
