#pragma once
// Colliders: the shapes the physics step collides, and the contacts they raise.
//
// Belonging. A collider belongs to the nearest enabled Rigidbody2D on its own
// object or above it; with none, it is static (the physics module keeps a
// static body for it, placed at its object). Its shapes follow its object's
// world transform: offset, lossy scale, turn about z, and the mirror of a
// half turn about y (a child offset to the right of a character facing right
// lies on its left once the character faces left).
//
// In the world. A collider takes part while its component is enabled, its
// object is active in the hierarchy and its body (if any) is simulated. Its
// layer is its own object's layer, filtered by the layer matrix of
// Physics2D.hpp; changing the object's layer refilters it at the next step.
//
// Which pairs report contacts (after each physics step):
//   - trigger contacts (OnTriggerEnter2D / Stay / Exit): two overlapping
//     colliders, at least one a trigger, at least one on a dynamic or
//     kinematic body. So a kinematic body moved by code into a static trigger
//     reports, and two static colliders never do.
//   - collision contacts (OnCollisionEnter2D / Stay / Exit): two touching
//     solid colliders, at least one on a dynamic body (kinematic against
//     kinematic or static never collides). A one-way collider's contact
//     while something passes up through it reports nothing.
//   - colliders of one body never contact each other.
// One pair of colliders is one contact however many pieces each has (a
// capsule, a tilemap's rectangles). Touching is judged on the poses a step
// starts from, so a body placed by code into a trigger enters in that step,
// and one moving into it, in the step after it got there. Per step, exits
// are delivered first, then enters, then stays (only to components whose
// kind overrides the stay hook); within each, in the order the colliders
// were added to the world.
//
// Who hears them. The components of the collider's own object, then, when
// the collider belongs to a body on an ancestor object, the components of the
// body's object, unless the collider's `reportsToBody` is off (a sensor
// fixture on its owner's body, heard by its own object only). Every
// component of an object that is active in the hierarchy hears them, enabled
// or not (the usual convention of this kind of engine: a disabled behaviour
// still notes its contacts); the side's own collider and body components,
// which have nothing to do with contacts, are passed over. Objects waiting
// for their end-of-frame destroy still hear them: they are live until the
// frame ends. OnTriggerX2D's argument is the OTHER collider.
//
// Leaving the world. When a collider leaves the world (disabled, its object
// deactivated or destroyed, its body no longer simulated), each contact it
// had ends at once, inside that call: the other side hears the exit; its own
// side hears it too unless its object is inactive or is being destroyed (the
// destroyed side's handlers are not called once it is going). Enabling it
// again raises enters at the next step. Enabling an already enabled collider
// raises nothing. Turning a body around, changing its type, moving a child
// collider or changing scale rebuilds shapes without ending contacts: only a
// real change of overlap raises exits or enters.
//
// Query zones. A trigger whose `queryZone` is on stays out of the physics
// engine's pair search: each physics step, on the poses the step starts from,
// the physics module tests its shapes against the colliders on the layers its
// own layer meets in the matrix (a short list per layer; when those layers
// hold many colliders, a box query of the physics engine's tree instead), and
// raises from what changed the very contacts a trigger fixture would: the
// same pairs (every rule above), the same step, the same order, the same
// receivers, stays only for those who handle them. Ray casts and overlap
// queries see it as they see any trigger. What it saves: a wide zone on a
// crowd's bodies is never paired with the neighbours' fixtures it overlaps
// but does not meet. It costs a test per step against what its layer meets,
// so it is for zones whose layer meets few colliders (an enemy's sensing
// zones meet only the player's side); a solid collider ignores the flag.
//
// Handlers run outside the physics engine's step, so they may create,
// destroy, move, enable and disable objects and colliders and change body
// types freely.
#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Math/Bounds.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

class Rigidbody2D;
class PhysicsWorld;
namespace physics_detail {
struct ColliderProxy;
class PhysicsWorldImpl;
}  // namespace physics_detail

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;           // unit, pointing from the other collider towards ours
  float separation = 0;  // negative while overlapping
};

// What a collision contact tells the side hearing it.
struct Collision2D {
  static constexpr int kMaxContacts = 4;

  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // ours: the collider this side hears through
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, or null when it is static
  Rigidbody2D* otherRigidbody = nullptr;  // our body, or null
  Vec2 relativeVelocity;                  // the other's velocity minus ours (at the touch, for an enter)
  int contactCount = 0;                   // 0 on an exit
  std::array<ContactPoint2D, kMaxContacts> contacts{};

  Object& object() const;        // the other collider's object
  Transform& transform() const;  // and its transform
  ContactPoint2D GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
  Vec2 normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

// One piece of a collider's geometry, in its object's local space (offset
// included, before the object's scale and turn).
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 size;         // boxes
  float radius = 0;  // circles; for boxes, the rounding added around the box
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Surface material: friction mixes as the square root of the product,
  // bounciness as the larger of the two.
  float friction() const { return friction_; }
  void SetFriction(float friction);  // touching contacts take it from the next physics step
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Solid only from above: bodies pass up (and sideways) through it and land on it.
  bool oneWay() const { return oneWay_; }
  void SetOneWay(bool oneWay);
  // Whether the body's object (an ancestor carrying the body) hears this
  // collider's contacts as well as its own object. Off: only its own object
  // does, so a sensor can be a fixture on its owner's body without the owner
  // hearing it. Takes effect from the next message.
  bool reportsToBody() const { return reportsToBody_; }
  void SetReportsToBody(bool reports) { reportsToBody_ = reports; }
  // A trigger tested by the physics module itself (see "Query zones" above).
  // Changing it keeps the contacts the collider has.
  bool queryZone() const { return queryZone_; }
  void SetQueryZone(bool zone);

  // The body this collider belongs to; null when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // World box around the collider's shapes as its object stands now.
  Bounds2D bounds() const;
  // Whether a world point lies inside the collider (false when not in the world).
  bool OverlapPoint(Vec2 point) const;
  // Whether this collider was touching the other after the last step.
  bool IsTouching(const Collider2D& other) const;
  // Whether it was touching any collider on these layers after the last step.
  bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;

  // The shapes in the object's local space; each kind of collider says what it is.
  virtual void CollectShapes(std::vector<ColliderShape>& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Kinds call this when their geometry changed, so the shapes are rebuilt.
  void ShapeChanged();

  template <typename T>
  static void ReflectCommon(TypeBuilder<T>& t) {
    t.template Property<Vec2>(
         "offset", [](const T& c) { return c.offset(); }, [](T& c, const Vec2& v) { c.SetOffset(v); })
        .template Property<bool>(
            "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, const bool& v) { c.SetIsTrigger(v); })
        .template Property<float>(
            "friction", [](const T& c) { return c.friction(); }, [](T& c, const float& v) { c.SetFriction(v); })
        .template Property<float>(
            "bounciness", [](const T& c) { return c.bounciness(); }, [](T& c, const float& v) { c.SetBounciness(v); })
        .template Property<bool>(
            "oneWay", [](const T& c) { return c.oneWay(); }, [](T& c, const bool& v) { c.SetOneWay(v); })
        .template Property<bool>(
            "reportsToBody", [](const T& c) { return c.reportsToBody(); },
            [](T& c, const bool& v) { c.SetReportsToBody(v); })
        .template Property<bool>(
            "queryZone", [](const T& c) { return c.queryZone(); }, [](T& c, const bool& v) { c.SetQueryZone(v); });
  }

 private:
  friend class PhysicsWorld;
  friend class physics_detail::PhysicsWorldImpl;

  Vec2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  bool oneWay_ = false;
  bool reportsToBody_ = true;
  bool queryZone_ = false;

  PhysicsWorld* physics_ = nullptr;                 // the world's physics while registered
  physics_detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world
};

}  // namespace eng
