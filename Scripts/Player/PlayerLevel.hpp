#pragma once
// The character's experience for the run.
//
// Named stand-in: kills add experience here; the level itself, the
// experience needed per level, the bar and the level-up gains join it with
// the levelling.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class PlayerLevel : public eng::Component {
  ENG_COMPONENT(PlayerLevel)
 public:
  std::int32_t currentLevel = 1;
  float levelUpNeeds = 0;
  float levelExpAmount = 0;  // gathered towards the next level

  // Every kill that pays gives its experience through here.
  void GainingExpOrbs(float expAmount);

  static void Reflect(eng::TypeBuilder<PlayerLevel>& t);
};

}  // namespace game
