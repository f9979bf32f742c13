/*
 * Turns picked item names into icons on a panel and arranges them in a grid. SpawnDisplayItemsGUI
 * looks for the icon templates with the given root name and either raises the counter of the icon
 * already shown or creates one. The lists itemsDisplay and itemsDisplaySpawned run in parallel, so
 * index i must mean the same item in both. LateUpdate repeats the layout each frame, so places
 * left by removed icons are filled.
 */
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Items/ItemsDisplayCounter.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void ItemsDisplayManagerUI::Awake() {
  if (!parentObject) parentObject = &object();
  itemsDisplaySpawned.resize(itemsDisplay.size());
}

void ItemsDisplayManagerUI::Start() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer))
    playerStats = player->GetComponentInChildren<PlayerStatsCalculator>();
}

void ItemsDisplayManagerUI::SpawnDisplayItemsGUI(const std::string& name) {
  eng::Object* panel = parentObject.Get();
  // Awake normally sets parentObject; this covers a call that comes before it.
  if (!panel) panel = &object();
  // The panel may be asked before its creation step has run (a hidden HUD that was never shown).
  if (itemsDisplaySpawned.size() < itemsDisplay.size()) itemsDisplaySpawned.resize(itemsDisplay.size());
  // For "Item-Whetstone" the key is "DisplayItem-Whetstone", the name the icon's counter must
  // carry.
  const std::string key = kDisplayPrefix + name;
  for (size_t i = 0; i < itemsDisplay.size(); ++i) {
    const eng::Template* icon = itemsDisplay[i].get();
    if (!icon || icon->rootName() != name) continue;
    itemsObtained = eng::AddWrap(itemsObtained, 1);
    // An icon already waiting to be destroyed counts as gone, so a new one takes its slot.
    if (eng::Object* shown = itemsDisplaySpawned[i].Get(); shown && !shown->IsDestroyPending()) {
      if (auto* counter = shown->GetComponent<ItemsDisplayCounter>()) counter->IncrementItemsCounter(key);
      continue;
    }
    eng::Object* copy = world().Instantiate(*icon, panel->transform().position(), eng::Quat::Identity(), panel);
    if (!copy) continue;
    copy->SetName(icon->rootName());
    // An accepted new icon is not incremented, because its counter already stands for this pickup.
    auto* counter = copy->GetComponent<ItemsDisplayCounter>();
    // Only an icon set up to call itself "Display" + the item's name belongs on this panel.
    if (!counter || counter->itemsName != key) {
      world().Destroy(copy);
      // Takes back the pickup counted above, since this icon is not kept.
      itemsObtained = eng::SubWrap(itemsObtained, 1);
      continue;
    }
    itemsDisplaySpawned[i] = copy;
  }
  LayOutIcons();
}

void ItemsDisplayManagerUI::LateUpdate() { LayOutIcons(); }

void ItemsDisplayManagerUI::LayOutIcons() {
  eng::Object* panel = parentObject.Get();
  if (!panel) return;
  // Keeps the remainder and division below from using zero or a negative row length.
  const std::int32_t perRow = iconsPerRow > 0 ? iconsPerRow : 1;
  std::int32_t placed = 0;
  for (eng::Object* child : panel->children()) {
    // Skipped without raising placed, so a leaving icon holds no cell.
    if (child->IsDestroyPending()) continue;
    auto* rect = child->GetComponent<eng::ui::RectTransform>();
    if (!rect) continue;
    const std::int32_t column = placed % perRow;
    const std::int32_t row = placed / perRow;
    // Anchors and pivot sit at the parent's top-left corner, so rows go down with negative y. With
    // 8 per row and a spacing of 62, the tenth icon has placed = 9, which is column 1, row 1, at
    // (62, -62).
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {iconSpacing.x * static_cast<float>(column), -iconSpacing.y * static_cast<float>(row)};
    ++placed;
  }
}

void ItemsDisplayManagerUI::Reflect(eng::TypeBuilder<ItemsDisplayManagerUI>& t) {
  t.Field("itemsDisplay", &ItemsDisplayManagerUI::itemsDisplay)
      .Field("iconSpacing", &ItemsDisplayManagerUI::iconSpacing)
      .Field("iconsPerRow", &ItemsDisplayManagerUI::iconsPerRow)
      .Field("parentObject", &ItemsDisplayManagerUI::parentObject)
      .State("playerStats", &ItemsDisplayManagerUI::playerStats)
      .State("itemsObtained", &ItemsDisplayManagerUI::itemsObtained)
      .State("itemsDisplaySpawned", &ItemsDisplayManagerUI::itemsDisplaySpawned)
      .Op("SpawnDisplayItemsGUI", &ItemsDisplayManagerUI::SpawnDisplayItemsGUI);
}

}  // namespace game
