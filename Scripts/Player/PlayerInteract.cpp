#include "Scripts/Player/PlayerInteract.hpp"

#include "Engine/Core/Object.hpp"

namespace game {

void PlayerInteract::InterractThings() {
  if (eng::Object* trigger = interractTrigger.Get()) trigger->SetActive(true);
}

void PlayerInteract::NotInterractThings() {
  if (eng::Object* trigger = interractTrigger.Get()) trigger->SetActive(false);
}

void PlayerInteract::Reflect(eng::TypeBuilder<PlayerInteract>& t) {
  t.Field("interractTrigger", &PlayerInteract::interractTrigger)
      .Op("InterractThings", &PlayerInteract::InterractThings)
      .Op("NotInterractThings", &PlayerInteract::NotInterractThings);
}

}  // namespace game
