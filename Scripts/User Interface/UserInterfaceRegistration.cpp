/*
 * Hands the user interface component types to the engine's global registry as one named area. The
 * registrations sit in a callback that receives the registry, so they belong to that area rather
 * than being made directly on the global object. Nothing is constructed here: the template
 * argument alone tells the registry which type is meant.
 */
#include "Scripts/User Interface/UserInterfaceRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/User Interface/Abilitiesbar.hpp"
#include "Scripts/User Interface/Healthbar.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/PauseMenuItemsDescSetupGUI.hpp"
#include "Scripts/User Interface/PauseMenuItemsGUI.hpp"
#include "Scripts/User Interface/PauseMenuItemsPanelGUI.hpp"
#include "Scripts/User Interface/Shieldbar.hpp"
#include "Scripts/User Interface/UIAudioVolumeSettings.hpp"
#include "Scripts/User Interface/UIDisplaySettings.hpp"
#include "Scripts/User Interface/UIHUDTransparencySettings.hpp"
#include "Scripts/User Interface/UIJoystickMovementHandle.hpp"
#include "Scripts/User Interface/UIMovementButtons.hpp"
#include "Scripts/User Interface/UIObjectivesText.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Scripts/User Interface/UIPlayerLevel.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"
#include "Scripts/User Interface/UISaveRunReplay.hpp"

namespace game {

void RegisterUserInterfaceComponents() {
  // The lambda captures nothing and works only on the registry passed to it, so it does not depend
  // on local state of this function. A new component needs its header included above and a
  // Register line in here.
  eng::Registry::Global().RegisterArea("User Interface", [](eng::Registry& registry) {
    registry.Register<Healthbar>();
    registry.Register<Abilitiesbar>();
    registry.Register<Shieldbar>();
    registry.Register<UIPlayerStats>();
    registry.Register<UIPlayerLevel>();
    registry.Register<UIObjectivesText>();
    registry.Register<UIMovementButtons>();
    registry.Register<ModifierStatusGUI>();
    registry.Register<UIPauseMenu>();
    registry.Register<UIHUDTransparencySettings>();
    registry.Register<UIAudioVolumeSettings>();
    registry.Register<UIDisplaySettings>();
    registry.Register<UIJoystickMovementHandle>();
    registry.Register<PauseMenuItemsPanelGUI>();
    registry.Register<PauseMenuItemsGUI>();
    registry.Register<PauseMenuItemsDescSetupGUI>();
    registry.Register<UISaveRunReplay>();
  });
}

}  // namespace game
