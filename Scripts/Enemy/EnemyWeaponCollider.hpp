#pragma once
// The harmful part of an enemy: its melee hit box, its projectiles and
// explosions, and obstacles left behind. It hurts the player and soldiers.
//
// The player is hurt only when a contact begins, and at most once every
// `initDelayDamagingPlayer` seconds; switching the weapon off clears that
// wait. A soldier (an object tagged "Troops" carrying the component
// "TroopsSoldierBehaviour") is hurt at every contact through its operation
// "TroopsSoldierTakeDamage".
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace eng

namespace game {

class EnemyBehaviour;
class PlayerHealth;

class EnemyWeaponCollider : public eng::Component {
  ENG_COMPONENT(EnemyWeaponCollider)
 public:
  std::int32_t damageAmount = 0;
  std::int32_t direction = 0;  // 1 right, anything else left; 0 until set
  float forceAmount = 0;
  float forceAmountInit = 0;

  eng::Handle<EnemyBehaviour> enemyBehaviour;  // the owner, for a melee or charge weapon
  eng::Handle<PlayerHealth> playerHealth;
  bool inRange = false;
  bool collidePlayer = false;
  bool projectiles = false;
  bool explosions = false;
  bool teleportingProjectiles = false;
  bool playerObstacle = false;
  bool projectilesPiercing = false;
  eng::AssetRef<eng::Template> obstacleSplatter;
  bool collideWall = false;
  float delayDamagingPlayer = 0;
  float initDelayDamagingPlayer = 0.5f;
  bool addingForce = false;
  float timeToDestroy = 0;
  bool repositionProjectiles = false;
  float positionAmount = 0;
  bool fireHitbox = false;
  bool iceHitbox = false;
  eng::Handle<eng::Rigidbody2D> rigidbody2D;
  eng::Handle<eng::BoxCollider2D> boxCollider;  // the melee hit box

  static constexpr float kObstacleLifetime = 4;
  static constexpr int kObstacleSplatters = 3;

  void SetupDamageProjectiles(std::int32_t damage) { damageAmount = damage; }
  void SetupDirection(std::int32_t m_direction) { direction = m_direction; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyWeaponCollider>& t);

 private:
  bool IsHeldWeapon() const { return !projectiles && !playerObstacle && !explosions && !teleportingProjectiles; }
  void BreakObstacle(float dur);
  eng::Routine DestroyingObstacle(float dur);
  bool breaking_ = false;
};

}  // namespace game
