#pragma once
// The HUD's items panel (on the object named "ItemsPanel"): one icon for each
// kind of item taken in the run, with a count from the second pickup on.
//
// A picked item calls SpawnDisplayItemsGUI with its object name. The icon
// template of that name (itemsDisplay, one per item) is created under the
// panel the first time; each later pickup adds one to its counter. A name with
// no icon template changes nothing. The call works while the HUD is hidden
// (the spawn intro, a teleport): the panel is found by name, active or not,
// and the icons it holds are kept in itemsDisplaySpawned, not looked up by the
// name their counter gives them on their first frame.
//
// The icons are laid out in rows from the panel's top-left corner, so a run
// that collects every item still keeps its panel inside its rectangle.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class PlayerStatsCalculator;

class ItemsDisplayManagerUI : public eng::Component {
  ENG_COMPONENT(ItemsDisplayManagerUI)
 public:
  static constexpr const char* kDisplayPrefix = "Display";

  std::vector<eng::AssetRef<eng::Template>> itemsDisplay;  // one icon template per item, named as the item
  eng::Vec2 iconSpacing{62, 62};                           // from one icon's corner to the next, canvas units
  std::int32_t iconsPerRow = 8;

  eng::Handle<PlayerStatsCalculator> playerStats;             // on the object tagged "Player", found at start
  std::int32_t itemsObtained = 0;                             // pickups shown so far in the run
  eng::Handle<eng::Object> parentObject;                      // the panel itself
  std::vector<eng::Handle<eng::Object>> itemsDisplaySpawned;  // the icon of template i, at index i

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // A picked item's object name ("Item-Whetstone").
  void SpawnDisplayItemsGUI(const std::string& name);

  static void Reflect(eng::TypeBuilder<ItemsDisplayManagerUI>& t);

 private:
  void LayOutIcons();
};

}  // namespace game
