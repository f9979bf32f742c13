#pragma once
// The pause menu's items panel: each time it is shown it has one tile for
// each item on the HUD's items panel, with the same count. Tiles are made
// once ("PauseMenu" + the item's name) and found again the next time, so
// opening the menu twice never doubles them. `itemsPanel` lists one tile
// template per item, in the order of the HUD display's `itemsDisplay`.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class ItemsDisplayManagerUI;

class PauseMenuItemsPanelGUI : public eng::Component {
  ENG_COMPONENT(PauseMenuItemsPanelGUI)
 public:
  static constexpr const char* kTilePrefix = "PauseMenu";

  // ---- Content ----
  eng::Handle<ItemsDisplayManagerUI> itemsDisplayManagerUI;
  std::vector<eng::AssetRef<eng::Template>> itemsPanel;
  eng::Handle<eng::Object> parentObject;
  // Ours: the tiles laid out in rows from the parent's top-left corner.
  eng::Vec2 tileSpacing{84, 84};
  std::int32_t tilesPerRow = 6;

  // ---- Run-time state ----
  std::vector<eng::Handle<eng::Object>> itemsPanelSpawned;

  void OnEnable() override;

  static void Reflect(eng::TypeBuilder<PauseMenuItemsPanelGUI>& t);
};

}  // namespace game
