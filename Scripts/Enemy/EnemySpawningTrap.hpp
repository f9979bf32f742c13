#pragma once
// A trap on an enemy: every `initDelay` seconds (5 after the first) the enemy
// throws a `trapToSpawned` copy (an EnemyObstacleSpawner) from where the trap
// is, carrying the enemy's current maximum damage (which grows with the run)
// to the obstacle it leaves where it lands.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class EnemySpawningTrap : public eng::Component {
  ENG_COMPONENT(EnemySpawningTrap)
 public:
  eng::AssetRef<eng::Template> trapToSpawned;
  float initDelay = 5;  // the countdown to the next drop

  std::int32_t damage = 0;  // of the last drop

  static constexpr float kDropPeriodSeconds = 5;

  void Update() override;

  static void Reflect(eng::TypeBuilder<EnemySpawningTrap>& t);
};

}  // namespace game
