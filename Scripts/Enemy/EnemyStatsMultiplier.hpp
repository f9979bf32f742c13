#pragma once
// Gives an enemy its kind's base health and damage when it is created,
// before its health and behaviour start.
//
// Named stand-in: the growth with the run's minutes and the chosen
// difficulty (IncrementingStats, the run timer, a boss's extra health per
// scene entered) joins it with the spawners; until then an enemy keeps its
// base values for its whole life.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"

namespace game {

class EnemyBehaviour;
class EnemyHealth;

class EnemyStatsMultiplier : public eng::Component {
  ENG_COMPONENT(EnemyStatsMultiplier)
 public:
  eng::Handle<EnemyBehaviour> enemyBehaviour;  // this enemy's own; none for a static enemy
  eng::Handle<EnemyHealth> enemyHealth;
  eng::AssetRef<EnemyBaseData> enemyBaseData;
  std::int32_t minDamageMultiplier = 0;
  std::int32_t maxDamageMultiplier = 0;
  std::int32_t maxHealthMultiplier = 0;
  std::int32_t minutesToIncrement = 1;

  void Awake() override;

  static void Reflect(eng::TypeBuilder<EnemyStatsMultiplier>& t);
};

}  // namespace game
