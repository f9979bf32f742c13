#pragma once
// The character's basic attack. This piece holds the attack's data and the
// two entries the item and level code use (damage range, attack range); the
// attack step itself, the modifier rolls and the item projectile rolls join
// it with the rest of the character's combat.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class PlayerStatsCalculator;
class PlayerMovement;
class PlayerHealth;

class PlayerAttack : public eng::Component {
  ENG_COMPONENT(PlayerAttack)
 public:
  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerHealth> playerHealth;  // same object, taken at start

  float delayAttack = 0;      // cooldown left, seconds
  float initDelayAttack = 0;  // cooldown after each attack
  bool attackButton = false;  // buffered attack request

  eng::Handle<eng::Object> attackPos;     // "AttackPosition", in front of the character
  eng::Handle<eng::Object> bodyCollider;  // centre of the slide attack
  float attackRange = 0;
  bool characterRangeAttack = false;
  eng::AssetRef<eng::Template> projectilesRangeAttack;
  std::uint32_t whatIsEnemies = 0;  // layer mask

  std::int32_t minRangeDamage = 0;
  std::int32_t maxRangeDamage = 0;
  std::int32_t totalDamage = 0;
  bool crit = false;
  bool poison = false;
  bool bleed = false;
  bool slow = false;
  bool freeze = false;

  // Item projectiles.
  eng::AssetRef<eng::Template> bladeWaveEffect, boomerang, shuriken, demonicWisp, wispCrossbow, stoneCannon, mjolnir,
      frozenSpear, frozenArrow;

  void Start() override;

  void SetupDamage(std::int32_t tempMinDamage, std::int32_t tempMaxDamage);
  // One area hit around `col`'s position on everything on the enemy layers.
  void ApplyBasicAttack(eng::Object& col, std::int32_t damage, float m_knockbackForce);
  // Rolls poison, bleed, freeze and critical again into the result fields.
  void ApplyAttackModifier();
  // On-hit item projectile rolls, called by an enemy's health for every direct hit.
  void ProjectilesBoomerang();
  void ProjectilesShuriken();
  void ProjectilesCannonBall();
  void ProjectilesDemonicWisp();
  void ProjectilesHomingArrow();
  void ProjectilesFrozenArrow();
  void ProjectilesMjolnir();
  void ProjectilesFrozenSpear();
  // Blade Wave: a longer reach, and the attack point pushed a little further out.
  void IncrementingAttackRange();

  static void Reflect(eng::TypeBuilder<PlayerAttack>& t);
};

}  // namespace game
