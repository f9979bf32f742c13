#pragma once
// A thrown obstacle: an enemy's trap (EnemySpawningTrap, which hands it the
// damage) or a thrower tosses it up and back; where it first lands on ground
// or a wall it leaves an obstacle that hurts the player who walks into it
// (its EnemyWeaponCollider carries the damage), named "Fire" or "Ice" for the
// burning and freezing kinds, with three puffs. A trap's throw that never
// lands goes after 7 s.
//
// It lands once: touching ground and a wall in one step leaves one obstacle.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Rigidbody2D;
}

namespace game {

class EnemyObstacleSpawner : public eng::Component {
  ENG_COMPONENT(EnemyObstacleSpawner)
 public:
  static constexpr float kTrapLifetime = 7;
  static constexpr float kObstacleAbove = 0.45f;
  static constexpr float kPuffsAbove = 0.1f;
  static constexpr int kPuffs = 3;

  // ---- Content ----
  eng::AssetRef<eng::Template> obstacleToSpawned;
  eng::AssetRef<eng::Template> explosionsEffects;
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  bool fire = false;
  bool ice = false;
  bool notEnemiesTrap = false;  // thrown by something else: the obstacle keeps its own damage
  float minForce = 20;
  float maxForce = 60;
  float upForce = 120;

  // ---- Set by the trap ----
  std::int32_t damage = 0;

  // ---- Run-time state ----
  bool landed = false;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyObstacleSpawner>& t);

 private:
  void Touch(const eng::Object& other);
};

}  // namespace game
