/*
 * Registers the scene-advancing and analytics components under the area "OpeningScene", through a
 * callback that is handed the registry to fill.
 */
#include "Scripts/OpeningScene/OpeningSceneRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/OpeningScene/LoadScene.hpp"

namespace game {

void RegisterOpeningSceneComponents() {
  eng::Registry::Global().RegisterArea("OpeningScene", [](eng::Registry& registry) {
    registry.Register<LoadScene>();
    registry.Register<AnalyticsManager>();
  });
}

}  // namespace game
