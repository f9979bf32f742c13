#pragma once
// One entry of the items log, its object named after the item's display
// name ("Armor Plate"). The item is discovered once the pickup code has
// stored the item object's name under that display name; an undiscovered
// entry is a black silhouette whose button is off. Pressing a discovered
// entry fills the shared detail view with its icon, name and description;
// "Armor Plate", when discovered, fills it as the log opens.
//
// The item object's name is the icon frame's name after "Item-" (the icon
// "Items.sheet.json#ArmorPlate" stands for the object "Item-ArmorPlate").
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class AudioManager;
struct ItemsLogsData;

class ItemsLogsPanel : public eng::Component {
  ENG_COMPONENT(ItemsLogsPanel)
 public:
  static constexpr std::string_view kItemObjectPrefix = "Item-";
  static constexpr std::string_view kSelectedFirst = "Armor Plate";

  // ---- Content ----
  eng::AssetRef<ItemsLogsData> itemsLogsData;
  eng::Handle<eng::ui::Image> itemsIcons;  // the detail view's icon
  eng::Handle<eng::ui::Text> itemTitle, itemDesc;

  // ---- Run-time state ----
  eng::Handle<eng::ui::Image> buttonImage;
  eng::Handle<eng::ui::Button> button;
  eng::Handle<AudioManager> audioManager;

  // The item object's name the icon stands for; empty without an icon.
  static std::string ItemObjectName(const ItemsLogsData& data);
  bool Discovered() const;

  void SetupItemsDesc();

  void Awake() override;

  static void Reflect(eng::TypeBuilder<ItemsLogsPanel>& t);

 private:
  void FillDetail();
};

}  // namespace game
