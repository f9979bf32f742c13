#pragma once
// The run's item pool, on the gameplay controller (tag "GameController"): the
// three rarity pools of item templates, the three capsules, and the chests
// that roll a rarity, throw its capsule and take the price. Merchants, altars
// and the stages' chests all go through it.
//
// For the pieces built on it (altars, merchants, chests):
//   RollChest(kind)                 the rarity a chest of that kind gives, with its cues
//   ChestRarity(kind, r)            the same rule on a given roll r in [0, 1], no cue
//   PickItemTemplate(rarity)        a uniformly drawn item template of that pool
//   SpawnItem(rarity, position)     a copy of such a template, springing out there
//   FindItemTemplate(objectName)    the pool template whose root is named so ("Item-Whetstone")
//   SpawnItemNamed(name, position)  a copy of it
//   SpawnItemsBall(rarity, p)       a capsule of that rarity thrown from there
// A pool without templates gives no item: the caller gets null and the log an
// error line naming the pool; nothing is drawn from the random source then.
//
// The chest operations do nothing at all (no capsule, no cue, no charge) when
// the run's money is below the price; with enough, the capsule is thrown
// first and the price taken after.
//
// Developer key (developer mode only): F6 opens a random chest for 75 at the
// player (at the manager itself when there is none).
#include <cstdint>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/ItemsPool.hpp"

namespace game {

class AudioManager;
class MoneyManager;

// The three chests: a random chest (80 / 17 / 3 %), an uncommon chest
// (95 % uncommon, 5 % rare) and a common chest (88 / 9 / 3 %).
enum class ChestKind { Random, Uncommon, Common };

class ItemsPoolManager : public eng::Component {
  ENG_COMPONENT(ItemsPoolManager)
 public:
  static constexpr std::int32_t kPriceRandom = 50;
  static constexpr std::int32_t kPriceUncommon = 100;
  static constexpr std::int32_t kDeveloperChestPrice = 75;
  static constexpr const char* kDeveloperChestKey = "F6";  // developer mode only

  // ---- Content ----
  eng::AssetRef<ItemsPool> itemPoolCommon, itemPoolUncommon, itemPoolRare;
  eng::AssetRef<eng::Template> itemsBallCommon, itemsBallUncommon, itemsBallRare;
  std::int32_t priceCommon = 0;

  // ---- Found or set when created ----
  eng::Handle<MoneyManager> moneyManager;  // the run's money
  eng::Handle<AudioManager> audioManager;  // the chest cues, on this object or a child
  std::int32_t priceRandom = kPriceRandom;
  std::int32_t priceUncommon = kPriceUncommon;

  void Awake() override;
  void Update() override;

  // ---- Chests ----
  void RandomChest(eng::Vec3 position, std::int32_t prices);
  void UncommonChest(eng::Vec3 position, std::int32_t prices);
  void CommonChest(eng::Vec3 position, std::int32_t prices);
  void OpenChest(ChestKind kind, eng::Vec3 position, std::int32_t prices);
  // The price the pool asks for a chest of that kind.
  std::int32_t PriceOf(ChestKind kind) const;
  // Whether the run's money covers `prices`.
  bool CanAfford(std::int32_t prices) const;

  // ---- Rarity rolls ----
  static ItemRarity ChestRarity(ChestKind kind, float r);
  // Draws r, plays the kind's cues for the result, returns it.
  ItemRarity RollChest(ChestKind kind);

  // ---- Capsules and items ----
  eng::Object* SpawnCommonItemsBall(eng::Vec3 position);
  eng::Object* SpawnUncommonItemsBall(eng::Vec3 position);
  eng::Object* SpawnRareItemsBall(eng::Vec3 position);
  eng::Object* SpawnItemsBall(ItemRarity rarity, eng::Vec3 position);

  const ItemsPool* Pool(ItemRarity rarity) const;
  const eng::Template* PickItemTemplate(ItemRarity rarity) const;
  eng::Object* SpawnItem(ItemRarity rarity, eng::Vec3 position);
  const eng::Template* FindItemTemplate(std::string_view objectName) const;
  eng::Object* SpawnItemNamed(std::string_view objectName, eng::Vec3 position);

  // ---- Prices ----
  void DecreaseMoneyCommon();
  void DecreaseMoneyUncommon();
  void DecreaseMoneyRandom();

  static void Reflect(eng::TypeBuilder<ItemsPoolManager>& t);

 private:
  void PlayCue(std::string_view cue);
  eng::Vec3 DeveloperChestPosition() const;
};

}  // namespace game
