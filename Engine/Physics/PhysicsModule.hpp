#pragma once
// Setting up the physics module.
//
//   eng::RegisterPhysicsComponents();          // once, at start-up
//   eng::LoadPhysicsSettings("Settings/Physics.json");
//   eng::InstallPhysics(world);                // the world's physics step
namespace eng {

class World;
class PhysicsWorld;

// Rigidbody2D, BoxCollider2D, CircleCollider2D, CapsuleCollider2D, TilemapCollider2D.
void RegisterPhysicsComponents();
// Adds the physics step to a world (once; later calls return the same one).
PhysicsWorld& InstallPhysics(World& world);
// The world's physics step, or null when it has none.
PhysicsWorld* Physics(World& world);

}  // namespace eng
