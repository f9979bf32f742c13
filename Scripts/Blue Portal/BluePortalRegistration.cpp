/*
 * Registers the blue portal components as one area and declares which of their fields hold scene
 * names.
 */
#include "Scripts/Blue Portal/BluePortalRegistration.hpp"

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Blue Portal/BluePortalMerchantsRest.hpp"
#include "Scripts/Blue Portal/CrystalBluePortal.hpp"
#include "Scripts/Blue Portal/MerchantTeleportNextStage.hpp"

namespace game {

void RegisterBluePortalComponents() {
  eng::Registry::Global().RegisterArea("Blue Portal", [](eng::Registry& registry) {
    registry.Register<CrystalBluePortal>();
    registry.Register<BluePortalMerchantsRest>();
    registry.Register<MerchantTeleportNextStage>();
    // The type and its lists are named by string, so a rename in CrystalBluePortal's Reflect has
    // to be repeated here.
    for (const char* list : {"scene1", "scene2", "scene3"}) eng::RegisterSceneNameField("CrystalBluePortal", list);
  });
}

}  // namespace game
