#pragma once
// One rarity's item pool: the item templates a capsule or an altar of that
// rarity draws from, uniformly, with repeats. Content (Data/ItemPools/); the
// content check refuses an empty pool and a template that is not an item of
// the pool's rarity.
#include <string>
#include <vector>

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

struct ItemsPool : eng::Asset {
  ENG_DATA_ASSET(ItemsPool)

  std::string rarity;                               // "Common", "Uncommon" or "Rare"
  std::vector<eng::AssetRef<eng::Template>> items;  // item templates, each rooted at an object named "Item-..."

  static void Reflect(eng::RecordBuilder<ItemsPool>& r) {
    r.Field("rarity", &ItemsPool::rarity).Field("items", &ItemsPool::items);
  }
};

}  // namespace game
