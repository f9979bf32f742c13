#pragma once
// An item's definition, carried by every item object: its display name (also
// its preference key), its object name, icons, rarity label and its items-log
// entry. The two descriptions are taken from the log entry when the asset
// loads, so the pickup popup and the log never disagree.
#include <string>

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"

namespace game {

struct BaseItemsContainer : eng::Asset {
  ENG_DATA_ASSET(BaseItemsContainer)

  eng::AssetRef<ItemsLogsData> itemsLogsData;
  std::string itemName;                   // display name, e.g. "Whetstone"
  std::string itemCodeName;               // object name, e.g. "Item-Whetstone"
  std::string itemDesc;                   // short description (from the log entry)
  std::string itemDescLogs;               // long description (from the log entry)
  eng::AssetRef<eng::Sprite> itemsIcons;  // in the world
  eng::AssetRef<eng::Sprite> logsIcons;   // in the log
  std::string itemRarity;                 // "Common", "Uncommon" or "Rare"

  // Copies the log entry's short and long descriptions into itemDesc and itemDescLogs.
  void TakeDescriptionsFromLog();

  static void Reflect(eng::RecordBuilder<BaseItemsContainer>& r) {
    r.Field("itemsLogsData", &BaseItemsContainer::itemsLogsData)
        .Field("itemName", &BaseItemsContainer::itemName)
        .Field("itemCodeName", &BaseItemsContainer::itemCodeName)
        .Field("itemDesc", &BaseItemsContainer::itemDesc)
        .Field("itemDescLogs", &BaseItemsContainer::itemDescLogs)
        .Field("itemsIcons", &BaseItemsContainer::itemsIcons)
        .Field("logsIcons", &BaseItemsContainer::logsIcons)
        .Field("itemRarity", &BaseItemsContainer::itemRarity);
  }
};

// Registers the asset kind so that every loaded definition has taken its descriptions.
void RegisterBaseItemsContainerAsset();

}  // namespace game
