#include "Scripts/Player/PlayerAttack.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {

void PlayerAttack::Start() {
  playerHealth = GetComponent<PlayerHealth>();
  if (playerStats) SetupDamage(playerStats->minDamage, playerStats->maxDamage);
}

void PlayerAttack::SetupDamage(std::int32_t tempMinDamage, std::int32_t tempMaxDamage) {
  minRangeDamage = tempMinDamage;
  maxRangeDamage = tempMaxDamage;
}

// Filled in with the attack step.
void PlayerAttack::ApplyBasicAttack(eng::Object&, std::int32_t, float) {}
void PlayerAttack::ApplyAttackModifier() {}
void PlayerAttack::ProjectilesBoomerang() {}
void PlayerAttack::ProjectilesShuriken() {}
void PlayerAttack::ProjectilesCannonBall() {}
void PlayerAttack::ProjectilesDemonicWisp() {}
void PlayerAttack::ProjectilesHomingArrow() {}
void PlayerAttack::ProjectilesFrozenArrow() {}
void PlayerAttack::ProjectilesMjolnir() {}
void PlayerAttack::ProjectilesFrozenSpear() {}

void PlayerAttack::IncrementingAttackRange() {
  attackRange += 0.2f;
  // Along the world x axis whatever way the character faces, as the item always did.
  if (eng::Object* point = world().Find("AttackPosition")) point->transform().Translate({0.1f, 0, 0});
}

void PlayerAttack::Reflect(eng::TypeBuilder<PlayerAttack>& t) {
  t.Field("playerStats", &PlayerAttack::playerStats)
      .Field("playerMovement", &PlayerAttack::playerMovement)
      .Field("playerHealth", &PlayerAttack::playerHealth)
      .Field("delayAttack", &PlayerAttack::delayAttack)
      .Field("initDelayAttack", &PlayerAttack::initDelayAttack)
      .Field("attackButton", &PlayerAttack::attackButton)
      .Field("attackPos", &PlayerAttack::attackPos)
      .Field("bodyCollider", &PlayerAttack::bodyCollider)
      .Field("attackRange", &PlayerAttack::attackRange)
      .Field("characterRangeAttack", &PlayerAttack::characterRangeAttack)
      .Field("projectilesRangeAttack", &PlayerAttack::projectilesRangeAttack)
      .Field("whatIsEnemies", &PlayerAttack::whatIsEnemies)
      .Field("minRangeDamage", &PlayerAttack::minRangeDamage)
      .Field("maxRangeDamage", &PlayerAttack::maxRangeDamage)
      .Field("totalDamage", &PlayerAttack::totalDamage)
      .Field("crit", &PlayerAttack::crit)
      .Field("poison", &PlayerAttack::poison)
      .Field("bleed", &PlayerAttack::bleed)
      .Field("slow", &PlayerAttack::slow)
      .Field("freeze", &PlayerAttack::freeze)
      .Field("bladeWaveEffect", &PlayerAttack::bladeWaveEffect)
      .Field("boomerang", &PlayerAttack::boomerang)
      .Field("shuriken", &PlayerAttack::shuriken)
      .Field("demonicWisp", &PlayerAttack::demonicWisp)
      .Field("wispCrossbow", &PlayerAttack::wispCrossbow)
      .Field("stoneCannon", &PlayerAttack::stoneCannon)
      .Field("mjolnir", &PlayerAttack::mjolnir)
      .Field("frozenSpear", &PlayerAttack::frozenSpear)
      .Field("frozenArrow", &PlayerAttack::frozenArrow)
      .Op("IncrementingAttackRange", &PlayerAttack::IncrementingAttackRange);
}

}  // namespace game
