#include "Scripts/Player/PlayerAbilities.hpp"

#include "Scripts/Player/PlayerHealth.hpp"

namespace game {

void PlayerAbilities::M1Abilities() {}

void PlayerAbilities::M2Abilities() {}

void PlayerAbilities::Reflect(eng::TypeBuilder<PlayerAbilities>& t) {
  t.Field("playerHealth", &PlayerAbilities::playerHealth)
      .Field("activeM1", &PlayerAbilities::activeM1)
      .Field("activeM2", &PlayerAbilities::activeM2)
      .Field("damage", &PlayerAbilities::damage)
      .Op("M1Abilities", &PlayerAbilities::M1Abilities)
      .Op("M2Abilities", &PlayerAbilities::M2Abilities);
}

}  // namespace game
