/*
 * Turns a chest purchase into a thrown capsule and a charge, and draws or looks up item templates
 * in three rarity pools. A purchase runs through OpenChest, which checks the money, has RollChest
 * pick a rarity, has SpawnItemsBall throw the matching capsule and then takes the price. Item
 * spawning is a separate path that starts from a rarity or an object name and involves neither
 * money nor cues. Awake has to run before a chest can open, because it finds the money and audio
 * managers that the chest path reads through handles.
 */
#include "Scripts/Items/ItemsPoolManager.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr std::string_view kCueCommon = "SFX-Common";
constexpr std::string_view kCueUncommon = "SFX-Uncommon";
constexpr std::string_view kCueRare = "SFX-Rare";

// The developer chest lands a little above the character so its capsule arcs onto the floor beside it.
constexpr eng::Vec3 kDeveloperChestLift{0, 1, 0};

// The limits are cumulative, not separate chances: 0.8 and 0.97 mean 80 % common, 0.97 - 0.8 = 17
// % uncommon and the remaining 3 % rare. The first must not exceed the second, or the uncommon
// band vanishes.
struct ChestOdds {
  float commonUpTo;    // r at or below this gives a common item
  float uncommonUpTo;  // else r at or below this an uncommon one; above it a rare one
};

ChestOdds OddsOf(ChestKind kind) {
  switch (kind) {
    case ChestKind::Random:
      return {0.8f, 0.97f};
    case ChestKind::Uncommon:
      return {-1.0f, 0.95f};  // never common: r is never below 0
    case ChestKind::Common:
      return {0.88f, 0.97f};
  }
  // Reached only by a value outside the enum, which then gets the random chest's odds.
  return {0.8f, 0.97f};
}

std::string_view PoolName(ItemRarity rarity) { return RarityWord(rarity); }

}  // namespace

void ItemsPoolManager::Awake() {
  // These two prices restart from the constants at every Awake, while priceCommon keeps the value
  // set in content.
  priceRandom = kPriceRandom;
  priceUncommon = kPriceUncommon;
  moneyManager = GetComponent<MoneyManager>();
  // A money manager on this same object wins; the world is searched only when there is none.
  if (!moneyManager) moneyManager = world().FindObjectOfType<MoneyManager>();
  audioManager = object().GetComponentInChildren<AudioManager>(true);
}

void ItemsPoolManager::Update() {
  // The key goes through the ordinary chest path, so it too does nothing when the run holds less
  // than 75.
  if (eng::GetInput().DevKeyPressed(kDeveloperChestKey)) RandomChest(DeveloperChestPosition(), kDeveloperChestPrice);
}

eng::Vec3 ItemsPoolManager::DeveloperChestPosition() const {
  // The manager sits on the screen canvas, so its own place means nothing in the stage.
  if (const eng::Object* player = world().FindWithTag(tags::kPlayer))
    return player->transform().position() + kDeveloperChestLift;
  return transform().position();
}

// ---- Chests ----

void ItemsPoolManager::RandomChest(eng::Vec3 position, std::int32_t prices) {
  OpenChest(ChestKind::Random, position, prices);
}
void ItemsPoolManager::UncommonChest(eng::Vec3 position, std::int32_t prices) {
  OpenChest(ChestKind::Uncommon, position, prices);
}
void ItemsPoolManager::CommonChest(eng::Vec3 position, std::int32_t prices) {
  OpenChest(ChestKind::Common, position, prices);
}

// The charge is the `prices` argument, not the manager's own price fields, so each caller can run
// its own price scale. The money check comes before the roll, so a refused chest uses up no random
// number.
void ItemsPoolManager::OpenChest(ChestKind kind, eng::Vec3 position, std::int32_t prices) {
  if (!CanAfford(prices)) return;
  SpawnItemsBall(RollChest(kind), position);
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingMoney(prices);
}

std::int32_t ItemsPoolManager::PriceOf(ChestKind kind) const {
  switch (kind) {
    case ChestKind::Random:
      return priceRandom;
    case ChestKind::Uncommon:
      return priceUncommon;
    case ChestKind::Common:
      return priceCommon;
  }
  // An unknown kind is priced as a random chest, in step with the fallback in OddsOf.
  return priceRandom;
}

bool ItemsPoolManager::CanAfford(std::int32_t prices) const {
  const MoneyManager* money = moneyManager.Get();
  // Money equal to the price is enough. Without a money manager nothing is affordable, not even a
  // price of 0, so no chest opens.
  return money && money->moneyTotal >= prices;
}

// ---- Rarity rolls ----

ItemRarity ItemsPoolManager::ChestRarity(ChestKind kind, float r) {
  const ChestOdds odds = OddsOf(kind);
  // The limits are tested from low to high and include their upper end. A roll of 0.96 is uncommon
  // from a random or common chest (at most 0.97) but rare from an uncommon one (above 0.95).
  if (r <= odds.commonUpTo) return ItemRarity::Common;
  if (r <= odds.uncommonUpTo) return ItemRarity::Uncommon;
  return ItemRarity::Rare;
}

ItemRarity ItemsPoolManager::RollChest(ChestKind kind) {
  // The uncommon chest announces itself before the roll; the common chest is silent throughout.
  if (kind == ChestKind::Uncommon) PlayCue(kCueUncommon);
  const ItemRarity rarity = ChestRarity(kind, eng::Rng().Value());
  // The result cue comes on top of the announcement, so an uncommon chest requests two cues in
  // all: uncommon twice, or uncommon and then rare.
  if (kind != ChestKind::Common) {
    switch (rarity) {
      case ItemRarity::Common:
        PlayCue(kCueCommon);
        break;
      case ItemRarity::Uncommon:
        PlayCue(kCueUncommon);
        break;
      case ItemRarity::Rare:
        PlayCue(kCueRare);
        break;
    }
  }
  return rarity;
}

void ItemsPoolManager::PlayCue(std::string_view cue) {
  // Without an audio manager the cue is skipped and the roll still counts.
  if (AudioManager* table = audioManager.Get()) table->PlayRandomly(std::string(cue));
}

// ---- Capsules and items ----

eng::Object* ItemsPoolManager::SpawnCommonItemsBall(eng::Vec3 position) {
  return SpawnItemsBall(ItemRarity::Common, position);
}
eng::Object* ItemsPoolManager::SpawnUncommonItemsBall(eng::Vec3 position) {
  return SpawnItemsBall(ItemRarity::Uncommon, position);
}
eng::Object* ItemsPoolManager::SpawnRareItemsBall(eng::Vec3 position) {
  return SpawnItemsBall(ItemRarity::Rare, position);
}

eng::Object* ItemsPoolManager::SpawnItemsBall(ItemRarity rarity, eng::Vec3 position) {
  // Any rarity other than common or uncommon takes the rare capsule.
  const eng::AssetRef<eng::Template>& capsule = rarity == ItemRarity::Common     ? itemsBallCommon
                                                : rarity == ItemRarity::Uncommon ? itemsBallUncommon
                                                                                 : itemsBallRare;
  if (!capsule) {
    eng::LogError("ItemsPoolManager: no {} capsule template is set", PoolName(rarity));
    return nullptr;
  }
  // The position is a by-value copy, so flattening it to the z = 0 plane leaves the caller's
  // vector alone.
  position.z = 0;
  return world().Instantiate(*capsule, position);
}

// Gives null for a pool that is not set as well as for an unknown rarity, so callers must test the
// result.
const ItemsPool* ItemsPoolManager::Pool(ItemRarity rarity) const {
  switch (rarity) {
    case ItemRarity::Common:
      return itemPoolCommon.get();
    case ItemRarity::Uncommon:
      return itemPoolUncommon.get();
    case ItemRarity::Rare:
      return itemPoolRare.get();
  }
  return nullptr;
}

const eng::Template* ItemsPoolManager::PickItemTemplate(ItemRarity rarity) const {
  const ItemsPool* pool = Pool(rarity);
  if (!pool || pool->items.empty()) {
    // Content refuses an empty pool; should one slip through, the capsule gives nothing rather than read past the end.
    eng::LogError("ItemsPoolManager: the {} item pool is empty, no item made", PoolName(rarity));
    return nullptr;
  }
  const auto count = static_cast<std::int32_t>(pool->items.size());
  // The draw relies on Range leaving out its upper end: with 4 items the index runs from 0 to 3.
  // An item listed twice in the pool is twice as likely.
  const eng::Template* picked = pool->items[static_cast<std::size_t>(eng::Rng().Range(0, count))].get();
  // An empty entry is not redrawn; the caller gets null, as it does for an empty pool.
  if (!picked) eng::LogError("ItemsPoolManager: the {} item pool holds an empty entry, no item made", PoolName(rarity));
  return picked;
}

// Unlike a capsule, the item keeps the z it is given.
eng::Object* ItemsPoolManager::SpawnItem(ItemRarity rarity, eng::Vec3 position) {
  const eng::Template* item = PickItemTemplate(rarity);
  return item ? world().Instantiate(*item, position) : nullptr;
}

// Searches common, then uncommon, then rare, and the first exact match wins, so a name present in
// two pools resolves to the more common one. A miss is silent here; SpawnItemNamed is the one that
// logs it.
const eng::Template* ItemsPoolManager::FindItemTemplate(std::string_view objectName) const {
  for (const ItemsPool* pool : {itemPoolCommon.get(), itemPoolUncommon.get(), itemPoolRare.get()}) {
    if (!pool) continue;
    for (const auto& item : pool->items)
      if (item && item->rootName() == objectName) return item.get();
  }
  return nullptr;
}

eng::Object* ItemsPoolManager::SpawnItemNamed(std::string_view objectName, eng::Vec3 position) {
  const eng::Template* item = FindItemTemplate(objectName);
  if (!item) {
    eng::LogError("ItemsPoolManager: no pool holds an item named '{}'", objectName);
    return nullptr;
  }
  return world().Instantiate(*item, position);
}

// ---- Prices ----

void ItemsPoolManager::DecreaseMoneyCommon() {
  // These three charge the manager's current price fields and, unlike OpenChest, do not compare
  // the balance first.
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingMoney(priceCommon);
}
void ItemsPoolManager::DecreaseMoneyUncommon() {
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingMoney(priceUncommon);
}
void ItemsPoolManager::DecreaseMoneyRandom() {
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingMoney(priceRandom);
}

void ItemsPoolManager::Reflect(eng::TypeBuilder<ItemsPoolManager>& t) {
  t.Field("itemPoolCommon", &ItemsPoolManager::itemPoolCommon)
      .Field("itemPoolUncommon", &ItemsPoolManager::itemPoolUncommon)
      .Field("itemPoolRare", &ItemsPoolManager::itemPoolRare)
      .State("moneyManager", &ItemsPoolManager::moneyManager)
      .State("priceRandom", &ItemsPoolManager::priceRandom)
      .State("priceUncommon", &ItemsPoolManager::priceUncommon)
      .Field("priceCommon", &ItemsPoolManager::priceCommon)
      .State("audioManager", &ItemsPoolManager::audioManager)
      .Field("itemsBallCommon", &ItemsPoolManager::itemsBallCommon)
      .Field("itemsBallUncommon", &ItemsPoolManager::itemsBallUncommon)
      .Field("itemsBallRare", &ItemsPoolManager::itemsBallRare)
      .Op("DecreaseMoneyCommon", &ItemsPoolManager::DecreaseMoneyCommon)
      .Op("DecreaseMoneyUncommon", &ItemsPoolManager::DecreaseMoneyUncommon)
      .Op("DecreaseMoneyRandom", &ItemsPoolManager::DecreaseMoneyRandom);
}

}  // namespace game
