#pragma once
// The 52 items: for each, its object name (how the contact handler knows it),
// its display name (its preference key and the name of its effect), its
// rarity, the flag that marks it as owned in this run, what a pickup does to
// the stats holder and around it, and how it shows on the character.
//
// A pickup while the flag is still false is the run's first pickup of that
// item; many items give more on the first than on later ones.
#include <span>
#include <string_view>

#include "Engine/Math/Vec.hpp"

namespace game {

class PlayerStatsCalculator;

enum class ItemRarity { Common, Uncommon, Rare };
// "Common", "Uncommon" or "Rare": the rarity's achievement counter.
std::string_view RarityWord(ItemRarity rarity);

struct ItemVisual {
  enum class Kind {
    None,
    Attached,          // first pickup: the item's effect attached to the character
    AttachedAt,        // first pickup: attached, then moved to the character's position + offset
    AttachedAtLegs,    // first pickup: attached at the feet point, then moved to its position + offset
    Burst,             // every pickup: `amount` loose copies at the character
    BurstAfterRecord,  // the same, once the pickup has been recorded
  };
  Kind kind = Kind::None;
  eng::Vec2 offset{};
  int amount = 0;
};

// How a pickup counts towards the rarity achievements.
enum class ItemRecordRule {
  Discovery,  // once per device, the first time the item is ever picked up
  GoldSack,   // also on every pickup while fewer than 19 common items are counted
};

struct ItemCatalogueEntry {
  std::string_view objectName;
  std::string_view key;
  ItemRarity rarity;
  bool PlayerStatsCalculator::*flag;  // null: the item keeps no flag
  void (*apply)(PlayerStatsCalculator& stats, bool firstPickup);
  ItemVisual visual;
  ItemRecordRule record;
};

// Every item, commons first, then uncommons, then rares; the contact handler matches in this order.
std::span<const ItemCatalogueEntry> ItemCatalogue();
// The entry whose object name is exactly `objectName`, or null.
const ItemCatalogueEntry* FindCatalogueItem(std::string_view objectName);

}  // namespace game
