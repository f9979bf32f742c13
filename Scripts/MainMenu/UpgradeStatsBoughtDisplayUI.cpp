/*
 * Registers the card's three text handles and its icon handle by name with the type builder; the
 * code here neither reads nor writes what they show.
 */
#include "Scripts/MainMenu/UpgradeStatsBoughtDisplayUI.hpp"

#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void UpgradeStatsBoughtDisplayUI::Reflect(eng::TypeBuilder<UpgradeStatsBoughtDisplayUI>& t) {
  t.Field("upgradeName", &UpgradeStatsBoughtDisplayUI::upgradeName)
      .Field("upgradeBefore", &UpgradeStatsBoughtDisplayUI::upgradeBefore)
      .Field("upgradeAfter", &UpgradeStatsBoughtDisplayUI::upgradeAfter)
      .Field("iconUpgrade", &UpgradeStatsBoughtDisplayUI::iconUpgrade);
}

}  // namespace game
