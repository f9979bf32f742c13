#include "Scripts/Blue Portal/BluePortalRegistration.hpp"

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Blue Portal/CrystalBluePortal.hpp"

namespace game {

void RegisterBluePortalComponents() {
  eng::Registry::Global().RegisterArea("Blue Portal", [](eng::Registry& registry) {
    registry.Register<CrystalBluePortal>();
    for (const char* list : {"scene1", "scene2", "scene3"}) eng::RegisterSceneNameField("CrystalBluePortal", list);
  });
}

}  // namespace game
