/*
 * Hands the registry a callback that registers the village mode manager under the area "Buildings
 * Village Mode".
 */
#include "Scripts/Buildings Village Mode/BuildingsVillageModeRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/Buildings Village Mode/VillageModeManager.hpp"

namespace game {

void RegisterBuildingsVillageModeComponents() {
  eng::Registry::Global().RegisterArea("Buildings Village Mode",
                                       [](eng::Registry& registry) { registry.Register<VillageModeManager>(); });
}

}  // namespace game
