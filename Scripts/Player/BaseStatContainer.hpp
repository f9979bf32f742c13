#pragma once
// A character's base stats, one asset per character. The stats holder builds
// the run's derived stats from it and the upgrades bought in the shop; the
// character selection cards show it beside those upgrades.
#include "Engine/Content/DataAsset.hpp"

namespace game {

struct BaseStatContainer : eng::Asset {
  ENG_DATA_ASSET(BaseStatContainer)

  int maxHealth = 0;
  int minDamage = 0;
  int maxDamage = 0;
  float critChance = 0;  // 0..1
  int maxShield = 0;
  float moveSpeed = 0;
  float delayAttack = 0;  // seconds between basic attacks
  float healthRegen = 0;  // health per regeneration tick
  float knockbackForce = 0;
  float M1Delay = 0;  // seconds
  float M2Delay = 0;  // seconds

  static void Reflect(eng::RecordBuilder<BaseStatContainer>& r) {
    r.Field("maxHealth", &BaseStatContainer::maxHealth)
        .Field("minDamage", &BaseStatContainer::minDamage)
        .Field("maxDamage", &BaseStatContainer::maxDamage)
        .Field("critChance", &BaseStatContainer::critChance)
        .Field("maxShield", &BaseStatContainer::maxShield)
        .Field("moveSpeed", &BaseStatContainer::moveSpeed)
        .Field("delayAttack", &BaseStatContainer::delayAttack)
        .Field("healthRegen", &BaseStatContainer::healthRegen)
        .Field("knockbackForce", &BaseStatContainer::knockbackForce)
        .Field("M1Delay", &BaseStatContainer::M1Delay)
        .Field("M2Delay", &BaseStatContainer::M2Delay);
  }
};

}  // namespace game
