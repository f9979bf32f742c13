/*
 * Hands the engine's global registry one area, "MainMenu", whose callback registers the menu's
 * component types and two data asset types. The types come from the headers included here, so a
 * new menu type needs both its include and its line in the callback. Components go through the
 * registry passed to the callback, while data assets go through a free function that isn't given
 * that registry.
 */
#include "Scripts/MainMenu/MainMenuRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/MainMenu/AchievementsButtons.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MainMenu/AchievementsPanel.hpp"
#include "Scripts/MainMenu/BaseAchievementsRewards.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/MainMenu/CharacterPanel.hpp"
#include "Scripts/MainMenu/CharacterPanelAnimatorManager.hpp"
#include "Scripts/MainMenu/ChooseCharacterManager.hpp"
#include "Scripts/MainMenu/ChooseCharacterPlayerStats.hpp"
#include "Scripts/MainMenu/CutsceneStoryManager.hpp"
#include "Scripts/MainMenu/DifficultyManager.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"
#include "Scripts/MainMenu/ItemsLogsNextButton.hpp"
#include "Scripts/MainMenu/ItemsLogsPanel.hpp"
#include "Scripts/MainMenu/KeepOneAcrossLoads.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/MainMenu/MenuPopupCard.hpp"
#include "Scripts/MainMenu/ShopPlayerStatsManager.hpp"
#include "Scripts/MainMenu/SkinsBoughtDisplayUI.hpp"
#include "Scripts/MainMenu/UIButtonsOpenUrl.hpp"
#include "Scripts/MainMenu/UISkinsButtons.hpp"
#include "Scripts/MainMenu/UISkinsOpenCloseButton.hpp"
#include "Scripts/MainMenu/UITextMeshTypingEffect.hpp"
#include "Scripts/MainMenu/UpgradeStatsBoughtDisplayUI.hpp"

namespace game {

void RegisterMainMenuComponents() {
  // The lambda captures nothing and works only on the registry it is handed, so it depends on no
  // local of this function, whether the engine runs it at once or later.
  eng::Registry::Global().RegisterArea("MainMenu", [](eng::Registry& registry) {
    registry.Register<AchievementsManager>();
    registry.Register<KeepOneAcrossLoads>();
    registry.Register<BlackScreenTransition>();
    registry.Register<MainMenuManager>();
    registry.Register<UIButtonsOpenUrl>();
    registry.Register<CutsceneStoryManager>();
    registry.Register<UITextMeshTypingEffect>();
    registry.Register<ChooseCharacterManager>();
    registry.Register<ChooseCharacterPlayerStats>();
    registry.Register<CharacterPanel>();
    registry.Register<CharacterPanelAnimatorManager>();
    registry.Register<DifficultyManager>();
    registry.Register<MenuPopupCard>();
    registry.Register<ShopPlayerStatsManager>();
    registry.Register<UpgradeStatsBoughtDisplayUI>();
    registry.Register<UISkinsButtons>();
    registry.Register<SkinsBoughtDisplayUI>();
    registry.Register<UISkinsOpenCloseButton>();
    registry.Register<AchievementsButtons>();
    registry.Register<AchievementsPanel>();
    registry.Register<ItemsLogsPanel>();
    registry.Register<ItemsLogsNextButton>();
    // These two are content records rather than components, hence the separate call. It names only
    // the type, so their order relative to the components above carries no data between them.
    eng::RegisterDataAssetType<ItemsLogsData>();
    eng::RegisterDataAssetType<BaseAchievementsRewards>();
  });
}

}  // namespace game
