#pragma once
// An enemy's health. Every blow on an enemy comes through TakeDamage: it
// starts the blow's status effects, interrupts the enemy's attack, rolls the
// player's on-hit items, pushes the enemy back, shows the damage number and,
// at zero health, kills the enemy and pays the player.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class EnemyStatus;
class EnemyBehaviour;
class EnemyBodyCollider;

class EnemyHealth : public eng::Component {
  ENG_COMPONENT(EnemyHealth)
 public:
  std::int32_t maxHealth = 0;
  std::int32_t currentHealth = 0;
  std::int32_t initMaxHealth = 0;  // kept while a weakening totem holds the enemy
  bool isDead = false;             // set once, never cleared
  bool damaged = false;            // in the 0.5 s hit window after a blow
  float initRegenDelay = 7;        // seconds between regeneration steps
  float regenDelay = 0;
  bool isNightWaveArmy = false;

  eng::Handle<EnemyStatus> enemyStatus;
  eng::Handle<EnemyBehaviour> enemyBehaviour;  // none for a static enemy
  eng::Handle<EnemyBodyCollider> bodyCollider;

  // The single entry for every blow on this enemy. `dps` marks a
  // damage-over-time tick; `noExp` a death that pays nothing; `directDamage`
  // a blow straight from the player's weapon or ability.
  void TakeDamage(std::int32_t damage, bool crit, bool poison, bool bleed, bool slow, bool freeze, bool dps,
                  float knockbackForce, bool noExp, bool directDamage);
  // Raises the maximum; an enemy at full health stays at full health.
  void IncrementingEnemyHealth(std::int32_t maxHealthIncrementer);

  static void Reflect(eng::TypeBuilder<EnemyHealth>& t);
};

}  // namespace game
