/*
 * Enters the fifteen kinds of this group in the engine's global registry, one Register call each,
 * straight through with no conditions. Nothing is created here; the function only makes the types
 * known. The headers above bring in the classes that the Register template is instantiated with,
 * so a kind added to this group needs both its include and its own line below.
 */
#include "Scripts/GameSpineRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/MoneyPopupText.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/User Interface/Healthbar.hpp"
#include "Scripts/User Interface/InterimDeadMenu.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/Shieldbar.hpp"
#include "Scripts/User Interface/UIMovementButtons.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"

namespace game {

void RegisterGameSpineComponents() {
  // Taken by reference, so that every call below adds to the one shared registry and not to a
  // copy.
  auto& registry = eng::Registry::Global();
  registry.Register<GameManager>();
  registry.Register<MoneyManager>();
  registry.Register<MoneyCoins>();
  registry.Register<MoneyPopupText>();
  registry.Register<PlayerInteract>();
  registry.Register<PlayerAbilities>();
  registry.Register<CharacterController2D>();
  registry.Register<UIMovementButtons>();
  registry.Register<UIObjectivesText>();
  registry.Register<UIPlayerStats>();
  registry.Register<Healthbar>();
  registry.Register<Shieldbar>();
  registry.Register<InterimDeadMenu>();
  registry.Register<PlayerStatusGUI>();
  registry.Register<ModifierStatusGUI>();
}

}  // namespace game
