#pragma once
// A projectile that may steer towards a target and has a number of lives:
// the abilities' arrows and blades, the summoned creature's shots, and the
// item and troop projectiles that join it later. The receiver reads
// `damage` when the projectile touches it; the projectile itself only steers,
// counts its lives and goes.
//
//   - A homing projectile gets a small sideways push when it is created and
//     passes through enemies for its first 0.5 s (its collider stays off
//     until `canCollideEnemies`). One that hunts (no target given, not aimed
//     at the player) takes the nearest living enemy, never runs out of time,
//     and with no enemy hangs where it is, rotation frozen, until one comes.
//     (The nearest, not the first one the scene lists: a shot fired at an
//     enemy beside the player would otherwise fly off across the stage.)
//   - Steering, each physics step: the body turns towards the target at
//     `rotateSpeed` and flies along its own up direction at `speed`. A
//     projectile that does not home moves only as its creator pushed it.
//   - Lives: an enemy's body costs one (for a homing projectile that can hit
//     enemies), so does the ground or a wall; aimed at the player (or told
//     not to hit enemies) only the player costs one. The last life lost
//     destroys it, leaving `impactEffects` where it was when it is impactful.
//   - An `unDestroyable` projectile ignores time, steering and hits.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class ProjectilesHoming : public eng::Component {
  ENG_COMPONENT(ProjectilesHoming)
 public:
  static constexpr float kEnemiesIgnoredSeconds = 0.5f;  // a homing projectile's harmless start

  // ---- Content ----
  eng::Handle<eng::Rigidbody2D> rb2d;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  float speed = 0;        // forward speed, units per second
  float rotateSpeed = 0;  // turn rate
  bool homingProjectiles = false;
  bool projectilesToPlayer = false;      // steers at the player (an enemy's shot)
  bool projectileChasingTarget = false;  // keeps the target it was given
  bool crystalEnemiesTracker = false;    // keeps its given target and goes with it
  bool impactfulProjectiles = false;
  eng::AssetRef<eng::Template> impactEffects;
  bool notCollideEnemies = false;  // only the player counts as a hit
  bool destroyObjectsInSeconds = false;
  float durToDestroy = 8;  // lifetime left
  bool unDestroyable = false;
  std::int32_t projectileLifes = 1;  // the hits it survives, plus one

  // ---- Set by the creator ----
  std::int32_t damage = 0;  // read by the receiver
  eng::Vec2 target{};
  eng::Handle<eng::Object> enemy;  // the chosen or given target object

  // ---- Run-time state ----
  bool canCollideEnemies = false;
  eng::Handle<eng::BoxCollider2D> colliderProjectiles;  // its own
  eng::Handle<eng::Object> player;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  eng::Routine CanCollideEnemies(float dur);
  // Removes the projectile, leaving its impact effect.
  void DestroyProjectile();

  static void Reflect(eng::TypeBuilder<ProjectilesHoming>& t);

 private:
  // The point to steer at this step; false when there is nothing to steer at.
  bool ChooseTarget();
  // The hunter's prey: the nearest living enemy that is out in the world.
  eng::Object* NearestEnemy() const;
  // Where to steer at an enemy: the middle of its body.
  static eng::Vec2 AimPoint(const eng::Object& prey);
  void Steer();
  void LoseLife();

  bool destroyed_ = false;
};

}  // namespace game
