#pragma once
// One entry of the items log: what the log shows once the item has been
// discovered. The item definition (BaseItemsContainer) takes both of its
// descriptions from here, so an item's texts live in one place.
#include <string>

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Render/Sprite.hpp"

namespace game {

struct ItemsLogsData : eng::Asset {
  ENG_DATA_ASSET(ItemsLogsData)

  eng::AssetRef<eng::Sprite> icons;
  std::string itemsName;       // display name
  std::string itemsDesc;       // long description, shown in the log
  std::string itemsDescShort;  // short description, shown when the item is picked up

  static void Reflect(eng::RecordBuilder<ItemsLogsData>& r) {
    r.Field("icons", &ItemsLogsData::icons)
        .Field("itemsName", &ItemsLogsData::itemsName)
        .Field("itemsDesc", &ItemsLogsData::itemsDesc)
        .Field("itemsDescShort", &ItemsLogsData::itemsDescShort);
  }
};

}  // namespace game
