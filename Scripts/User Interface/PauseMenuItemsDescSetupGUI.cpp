/*
 * Copies the item definition's texts into the popup's labels on every Update, so a changed
 * baseItemsContainer shows up without a separate refresh call.
 */
#include "Scripts/User Interface/PauseMenuItemsDescSetupGUI.hpp"

#include "Engine/UI/Text.hpp"

namespace game {

void PauseMenuItemsDescSetupGUI::Update() {
  const BaseItemsContainer* item = baseItemsContainer.get();
  if (!item) return;
  // Written only when different, so an unchanged text is not reassigned each frame; a missing
  // label is skipped on its own.
  if (eng::ui::Text* label = itemDesc.Get(); label && label->text != item->itemDescLogs)
    label->text = item->itemDescLogs;
  if (eng::ui::Text* label = itemTitle.Get(); label && label->text != item->itemName) label->text = item->itemName;
}

void PauseMenuItemsDescSetupGUI::Reflect(eng::TypeBuilder<PauseMenuItemsDescSetupGUI>& t) {
  t.Field("baseItemsContainer", &PauseMenuItemsDescSetupGUI::baseItemsContainer)
      .Field("itemTitle", &PauseMenuItemsDescSetupGUI::itemTitle)
      .Field("itemDesc", &PauseMenuItemsDescSetupGUI::itemDesc);
}

}  // namespace game
