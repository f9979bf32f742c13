#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"

#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"

namespace game {

void EnemyStatsMultiplier::Awake() {
  // Content may leave the references to the enemy's own parts unset.
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  if (!enemyBehaviour) enemyBehaviour = GetComponent<EnemyBehaviour>();
  const EnemyBaseData* base = enemyBaseData.get();
  if (!base) return;
  if (EnemyHealth* health = enemyHealth.Get()) health->maxHealth = base->initHealth;
  if (EnemyBehaviour* behaviour = enemyBehaviour.Get()) {
    behaviour->minEnemyDamage = base->minDamage;
    behaviour->maxEnemyDamage = base->maxDamage;
  }
  maxHealthMultiplier = base->healthMultiplier;
  minDamageMultiplier = base->minDamageMultiplier;
  maxDamageMultiplier = base->maxDamageMultiplier;
}

void EnemyStatsMultiplier::Reflect(eng::TypeBuilder<EnemyStatsMultiplier>& t) {
  t.Field("enemyBehaviour", &EnemyStatsMultiplier::enemyBehaviour)
      .Field("enemyHealth", &EnemyStatsMultiplier::enemyHealth)
      .Field("enemyBaseData", &EnemyStatsMultiplier::enemyBaseData)
      .Field("minDamageMultiplier", &EnemyStatsMultiplier::minDamageMultiplier)
      .Field("maxDamageMultiplier", &EnemyStatsMultiplier::maxDamageMultiplier)
      .Field("maxHealthMultiplier", &EnemyStatsMultiplier::maxHealthMultiplier)
      .Field("minutesToIncrement", &EnemyStatsMultiplier::minutesToIncrement);
}

}  // namespace game
