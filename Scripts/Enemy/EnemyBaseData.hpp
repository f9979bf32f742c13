#pragma once
// The base values of one enemy kind, one asset per kind. The enemy's stats
// multiplier copies them onto the enemy when it is created and grows them
// with the run.
#include <cstdint>

#include "Engine/Content/DataAsset.hpp"

namespace game {

struct EnemyBaseData : eng::Asset {
  ENG_DATA_ASSET(EnemyBaseData)

  std::int32_t initHealth = 0;
  std::int32_t healthMultiplier = 0;  // maximum health added per step of growth
  std::int32_t minDamage = 0;
  std::int32_t maxDamage = 0;
  std::int32_t minDamageMultiplier = 0;
  std::int32_t maxDamageMultiplier = 0;

  static void Reflect(eng::RecordBuilder<EnemyBaseData>& r) {
    r.Field("initHealth", &EnemyBaseData::initHealth)
        .Field("healthMultiplier", &EnemyBaseData::healthMultiplier)
        .Field("minDamage", &EnemyBaseData::minDamage)
        .Field("maxDamage", &EnemyBaseData::maxDamage)
        .Field("minDamageMultiplier", &EnemyBaseData::minDamageMultiplier)
        .Field("maxDamageMultiplier", &EnemyBaseData::maxDamageMultiplier);
  }
};

}  // namespace game
