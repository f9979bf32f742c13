#include "Scripts/MainMenu/MainMenuRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"

namespace game {

void RegisterMainMenuComponents() {
  eng::Registry::Global().RegisterArea("MainMenu", [](eng::Registry& registry) {
    registry.Register<AchievementsManager>();
    eng::RegisterDataAssetType<ItemsLogsData>();
  });
}

}  // namespace game
