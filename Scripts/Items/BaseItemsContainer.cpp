/*
 * Wraps the generic reader of item definitions so that copying the descriptions follows directly
 * on reading the fields.
 */
#include "Scripts/Items/BaseItemsContainer.hpp"

namespace game {

// Without a log entry the descriptions read from the asset's own fields stay.
void BaseItemsContainer::TakeDescriptionsFromLog() {
  if (!itemsLogsData) return;
  itemDesc = itemsLogsData->itemsDescShort;
  itemDescLogs = itemsLogsData->itemsDesc;
}

void RegisterBaseItemsContainerAsset() {
  eng::RegisterDataAssetType<BaseItemsContainer>();
  // The generic reader fills the fields; the descriptions follow the log entry.
  eng::DataAssetType type = *eng::FindDataAssetType(BaseItemsContainer::kTypeName);
  // Saved before create is replaced, because the new function still calls the generic reader.
  auto readFields = type.create;
  type.create = [readFields](const eng::Json& fields, eng::ReadContext& ctx) -> std::shared_ptr<eng::Asset> {
    auto asset = readFields(fields, ctx);
    if (auto* item = dynamic_cast<BaseItemsContainer*>(asset.get())) item->TakeDescriptionsFromLog();
    return asset;
  };
  eng::AddDataAssetType(std::move(type));
}

}  // namespace game
