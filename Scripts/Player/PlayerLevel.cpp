#include "Scripts/Player/PlayerLevel.hpp"

namespace game {

void PlayerLevel::GainingExpOrbs(float expAmount) { levelExpAmount += expAmount; }

void PlayerLevel::Reflect(eng::TypeBuilder<PlayerLevel>& t) {
  t.Field("currentLevel", &PlayerLevel::currentLevel)
      .Field("levelUpNeeds", &PlayerLevel::levelUpNeeds)
      .Field("levelExpAmount", &PlayerLevel::levelExpAmount)
      .Op("GainingExpOrbs", &PlayerLevel::GainingExpOrbs);
}

}  // namespace game
