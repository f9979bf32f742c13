#include "Scripts/User Interface/UserInterfaceRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/User Interface/Abilitiesbar.hpp"
#include "Scripts/User Interface/Healthbar.hpp"
#include "Scripts/User Interface/InterimDeadMenu.hpp"
#include "Scripts/User Interface/InterimScreenFade.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/Shieldbar.hpp"
#include "Scripts/User Interface/UIMovementButtons.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"
#include "Scripts/User Interface/UIPlayerLevel.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"

namespace game {

void RegisterUserInterfaceComponents() {
  eng::Registry::Global().RegisterArea("User Interface", [](eng::Registry& registry) {
    registry.Register<Healthbar>();
    registry.Register<Abilitiesbar>();
    registry.Register<Shieldbar>();
    registry.Register<UIPlayerStats>();
    registry.Register<UIPlayerLevel>();
    registry.Register<UIObjectivesText>();
    registry.Register<UIMovementButtons>();
    registry.Register<ModifierStatusGUI>();
    registry.Register<InterimDeadMenu>();
    registry.Register<InterimScreenFade>();
  });
}

}  // namespace game
