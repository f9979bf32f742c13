#pragma once
// A trap on an enemy: every `initDelay` seconds (5 after the first) the enemy
// drops a `trapToSpawned` copy where the trap is, carrying the enemy's
// current maximum damage (which grows with the run).
//
// The thrown obstacle of the special enemies is not built yet: until it is,
// the drop is the named stand-in InterimTrapDrop, which takes the damage.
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
