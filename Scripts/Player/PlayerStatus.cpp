#include "Scripts/Player/PlayerStatus.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"

namespace game {

void PlayerStatus::Update() {
  if (!damageBoosted) return;
  boostDamageDur -= eng::Time().deltaTime;
  if (boostDamageDur >= 0) return;
  damageBoosted = false;
  if (PlayerStatsCalculator* stats = playerStatsCalculator.Get())
    if (PlayerAttack* attack = stats->playerAttack.Get()) attack->SetupDamage(minDamageBefore, maxDamageBefore);
}

void PlayerStatus::DamageBoostAnkleWeight(std::int32_t damageBoost, float duration) {
  boostDamageDur = duration;
  PlayerStatsCalculator* stats = playerStatsCalculator.Get();
  if (!damageBoosted && stats) {
    minDamageBefore = stats->minDamage;
    maxDamageBefore = stats->maxDamage;
    if (PlayerAttack* attack = stats->playerAttack.Get()) {
      attack->minRangeDamage = eng::AddWrap(attack->minRangeDamage, damageBoost);
      attack->maxRangeDamage = eng::AddWrap(attack->maxRangeDamage, damageBoost);
    }
  }
  damageBoosted = true;
}

void PlayerStatus::Reflect(eng::TypeBuilder<PlayerStatus>& t) {
  t.Field("playerStatsCalculator", &PlayerStatus::playerStatsCalculator)
      .Field("burning", &PlayerStatus::burning)
      .Field("burnDuration", &PlayerStatus::burnDuration)
      .Field("initDelayBurn", &PlayerStatus::initDelayBurn)
      .Field("delayBurn", &PlayerStatus::delayBurn)
      .Field("damageBurn", &PlayerStatus::damageBurn)
      .Field("freezing", &PlayerStatus::freezing)
      .Field("initDelayFreeze", &PlayerStatus::initDelayFreeze)
      .Field("freezeDuration", &PlayerStatus::freezeDuration)
      .Field("freezingColor", &PlayerStatus::freezingColor)
      .Field("berserk", &PlayerStatus::berserk)
      .Field("minDamageBefore", &PlayerStatus::minDamageBefore)
      .Field("maxDamageBefore", &PlayerStatus::maxDamageBefore)
      .Field("boostDamageDur", &PlayerStatus::boostDamageDur)
      .Field("damageBoosted", &PlayerStatus::damageBoosted)
      .Field("burningEffect", &PlayerStatus::burningEffect)
      .Field("initDelayCheckDragonTail", &PlayerStatus::initDelayCheckDragonTail)
      .Field("delayCheckDragonTail", &PlayerStatus::delayCheckDragonTail);
}

}  // namespace game
