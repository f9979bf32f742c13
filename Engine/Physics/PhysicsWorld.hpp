#pragma once
// The physics step of one world: a WorldSystem holding the bodies and
// colliders of that world's objects (see Rigidbody2D.hpp, Collider2D.hpp).
//
// Each FixedStep (0.02 s; 8 velocity and 3 position iterations):
//   1. poses of objects moved by code go to their bodies; child colliders
//      whose place on their body changed (turning, moving, scaling) and
//      colliders whose layer changed are rebuilt or refiltered;
//   2. forces, velocity freezes and MovePosition targets are applied;
//   3. the physics engine steps;
//   4. frozen coordinates are restored, and dynamic and kinematic bodies
//      write their poses back to their objects;
//   5. the pairs whose touching changed (the physics engine's begin and end
//      contacts, and our own overlap tests of kinematic and static triggers
//      that moved or were rebuilt) are delivered as exits, then enters, then
//      the stays of pairs someone handles stays for.
//
// Components register themselves when enabled; nothing else needs calling.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Physics2D.hpp"

namespace eng {

namespace physics_detail {
class PhysicsWorldImpl;
}

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;
  void BeforeFrame() override;
  void OnComponentDestroyed(Component& component) override;

  // Takes code's pose changes over now (each step does this first).
  void SyncTransforms();

  // Queries; see Physics2D.hpp.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers);
  void RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers,
                  std::vector<RaycastHit2D>& out);
  void OverlapCircle(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  void OverlapBox(Vec2 point, Vec2 size, float angleDegrees, uint32_t layerMask, bool hitTriggers,
                  std::vector<Collider2D*>& out);
  void OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers, std::vector<Collider2D*>& out);

  // Counts, for tests and the benchmark.
  int bodyCount() const;      // bodies in the physics engine, the colliders' static ones included
  int colliderCount() const;  // colliders in the world
  int touchingPairCount() const;

  World& world() const;
  physics_detail::PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::PhysicsWorldImpl> impl_;
};

}  // namespace eng
