#include "Scripts/MainMenu/MainMenuRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/MainMenu/CutsceneStoryManager.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"
#include "Scripts/MainMenu/KeepOneAcrossLoads.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/MainMenu/UIButtonsOpenUrl.hpp"
#include "Scripts/MainMenu/UITextMeshTypingEffect.hpp"

namespace game {

void RegisterMainMenuComponents() {
  eng::Registry::Global().RegisterArea("MainMenu", [](eng::Registry& registry) {
    registry.Register<AchievementsManager>();
    registry.Register<KeepOneAcrossLoads>();
    registry.Register<BlackScreenTransition>();
    registry.Register<MainMenuManager>();
    registry.Register<UIButtonsOpenUrl>();
    registry.Register<CutsceneStoryManager>();
    registry.Register<UITextMeshTypingEffect>();
    eng::RegisterDataAssetType<ItemsLogsData>();
  });
}

}  // namespace game
