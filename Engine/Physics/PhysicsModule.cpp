/*
 * Registers the physics component types and ties each world to a single PhysicsWorld, which is
 * looked up in the world itself, so nothing is stored here.
 */
#include "Engine/Physics/PhysicsModule.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Physics/TilemapCollider2D.hpp"

namespace eng {

void RegisterPhysicsComponents() {
  // A new collider type needs its own line in this callback.
  Registry::Global().RegisterArea("Physics", [](Registry& r) {
    r.Register<Rigidbody2D>();
    r.Register<BoxCollider2D>();
    r.Register<CircleCollider2D>();
    r.Register<CapsuleCollider2D>();
    r.Register<TilemapCollider2D>();
  });
}

PhysicsWorld& InstallPhysics(World& world) {
  // Checking first means AddSystem runs only while the world has no PhysicsWorld.
  if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) return *existing;
  return world.AddSystem<PhysicsWorld>(world);
}

// Only looks up, never installs.
PhysicsWorld* Physics(World& world) { return world.GetSystem<PhysicsWorld>(); }

}  // namespace eng
