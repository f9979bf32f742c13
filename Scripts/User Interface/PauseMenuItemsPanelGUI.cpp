/*
 * Mirrors the HUD's item tiles into the pause menu whenever the panel is enabled. OnEnable walks
 * the HUD's spawned tiles and its own templates by the same index, reuses or creates each tile,
 * copies the count across and places it in the grid.
 */
#include "Scripts/User Interface/PauseMenuItemsPanelGUI.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Scripts/Items/ItemsDisplayCounter.hpp"
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"

namespace game {

void PauseMenuItemsPanelGUI::OnEnable() {
  const ItemsDisplayManagerUI* display = itemsDisplayManagerUI.Get();
  if (!display || display->itemsObtained <= 0) return;
  eng::Object* parent = parentObject ? parentObject.Get() : &object();
  // Only ever grows, so handles to tiles made earlier survive.
  if (itemsPanelSpawned.size() < itemsPanel.size()) itemsPanelSpawned.resize(itemsPanel.size());
  int shown = 0;
  for (size_t j = 0; j < display->itemsDisplaySpawned.size() && j < itemsPanel.size(); ++j) {
    const eng::Object* hudTile = display->itemsDisplaySpawned[j].Get();
    const eng::Template* tileTemplate = itemsPanel[j].get();
    // An item with no HUD tile or no template is passed over and takes no place in the grid.
    if (!hudTile || !tileTemplate) continue;
    const std::string name = kTilePrefix + tileTemplate->rootName();
    eng::Object* tile = itemsPanelSpawned[j].Get();
    // The name lookup is the fallback for an empty handle; a new tile is made only if both fail.
    if (!tile) tile = world().Find(name);
    if (!tile) {
      tile = world().Instantiate(*tileTemplate, object().transform().position(), eng::Quat::Identity(), parent);
      if (!tile) continue;
      if (auto* counter = tile->GetComponent<ItemsDisplayCounter>()) counter->IncrementItemsCounter(name);
    }
    itemsPanelSpawned[j] = tile;
    const auto* hudCounter = hudTile->GetComponent<ItemsDisplayCounter>();
    if (auto* counter = tile->GetComponent<ItemsDisplayCounter>(); counter && hudCounter)
      counter->itemsCounter = hudCounter->itemsCounter;
    if (auto* rect = tile->GetComponent<eng::ui::RectTransform>()) {
      // Uses the count of tiles placed, not j, so skipped items leave no gaps. With 6 per row and
      // 84 spacing, the eighth tile (shown = 7) lands at row 1, column 1: (84, -84). A tilesPerRow
      // of 0 or less gives one long row and avoids dividing by zero.
      const int row = tilesPerRow > 0 ? shown / tilesPerRow : 0;
      const int column = tilesPerRow > 0 ? shown % tilesPerRow : shown;
      rect->anchoredPosition = {float(column) * tileSpacing.x, -float(row) * tileSpacing.y};
    }
    ++shown;
  }
}

void PauseMenuItemsPanelGUI::Reflect(eng::TypeBuilder<PauseMenuItemsPanelGUI>& t) {
  t.Field("itemsDisplayManagerUI", &PauseMenuItemsPanelGUI::itemsDisplayManagerUI)
      .Field("itemsPanel", &PauseMenuItemsPanelGUI::itemsPanel)
      .Field("parentObject", &PauseMenuItemsPanelGUI::parentObject)
      .Field("tileSpacing", &PauseMenuItemsPanelGUI::tileSpacing)
      .Field("tilesPerRow", &PauseMenuItemsPanelGUI::tilesPerRow)
      .State("itemsPanelSpawned", &PauseMenuItemsPanelGUI::itemsPanelSpawned);
}

}  // namespace game
