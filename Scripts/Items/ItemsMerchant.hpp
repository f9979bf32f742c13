#pragma once
// A stage merchant (tag "Merchant") selling item capsules for money, of one of
// four kinds set by its flags:
//
//   kind       sells           first price  per minute  cooldown (at creation and after each sale)
//   random     RandomChest     75           +10 m       30 s
//   uncommon   UncommonChest   100          +12 m       40 s
//   common     CommonChest     50           +6 m        25 s
//   gamble     RandomChest or  50           +7 m        3 s
//    totem     nothing
//
// The player buys with the interact trigger (tag "PlayerInterract") while the
// market is open: the cooldown has run out and no enemy touches the merchant.
// A sale raises that price by 30 % (integer) and counts down `buyQuota`, which
// the difficulty sets (3 / 2 / 1 on Normal / Hard / Insane); an ordinary
// merchant leaves 1 s after its last sale. A gamble totem wins with
// `gambleSuccessChance` (0.2, +0.15 on each loss; a loss takes the price all
// the same) and breaks for good on its third win. While the run goes on, each
// completed minute adds 6 to the common price, 10 to the random price and sets
// the uncommon price to twice the common one; the gamble's price keeps still.
// Each Old Hourglass the player holds cuts 20 % off what is left of a fresh
// merchant's cooldown. A boss fight starting in the stage sends every merchant
// away at once.
//
// The merchant shows its animator and sprite only while the player is within
// 5 units. Its animator reads "Open" (ordinary merchants), and is told
// "Success" on a gamble and "Destroyed" when a totem breaks.
//
// A sale closes the market at once, so a second press landing before the next
// frame buys nothing. The enemies touching it are counted: the market opens
// when the last one leaves, not the first. A broken totem or a leaving merchant runs none of its
// frame steps again: no cooldown label, no open marker, its animator stays
// stopped. A stage without a boss portal (hideouts, the village, the
// tutorial) simply has no boss fight to watch.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class AudioManager;
class CrystalPortalBosses;
class ItemsPoolManager;
class MoneyManager;
class Timer;

class ItemsMerchant : public eng::Component {
  ENG_COMPONENT(ItemsMerchant)
 public:
  static constexpr float kRandomCooldown = 30;
  static constexpr float kUncommonCooldown = 40;
  static constexpr float kCommonCooldown = 25;
  static constexpr float kGambleCooldown = 3;
  static constexpr std::int32_t kRandomPrice = 75;
  static constexpr std::int32_t kUncommonPrice = 100;
  static constexpr std::int32_t kCommonPrice = 50;
  static constexpr std::int32_t kGamblePrice = 50;
  static constexpr std::int32_t kSaleRisePercent = 30;
  static constexpr std::int32_t kGambleWinsToBreak = 3;
  static constexpr float kGambleChanceRise = 0.15f;
  static constexpr float kNearPlayer = 5;    // units: shown and animated within this
  static constexpr float kLeaveSeconds = 1;  // after the last sale
  static constexpr std::int32_t kHourglassCutPercent = 20;

  // ---- Content ----
  eng::Handle<eng::Animator> anim;
  eng::Handle<eng::Object> merchantIcons;  // "open" marker
  eng::Handle<eng::Object> cooldownIcons;  // cooldown marker
  eng::Handle<eng::ui::FloatingText> cooldownText, priceText;
  eng::Handle<eng::Object> teleportEffects;  // switched off when created
  eng::AssetRef<eng::Template> notEnoughText;
  bool random = false;
  bool uncommon = false;
  bool common = false;
  bool merchantsGambleTotem = false;
  eng::AssetRef<eng::Template> failedTextPopup;  // its FloatingText shows the lost gamble's text
  float gambleSuccessChance = 0.2f;
  std::vector<std::string> gambleFailedListText;
  eng::AssetRef<eng::Template> despawnWhenBoughtEffect;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Color transparentColor{1, 1, 1, 0};
  eng::AssetRef<eng::Sprite> destroyedSprite;
  std::int32_t buyQuota = 3;  // for a difficulty outside 1-3
  eng::Handle<eng::Object> activatedTotemAuraEffects;
  eng::Handle<eng::BoxCollider2D> boxCollider;  // switched off when a totem breaks

  // ---- Run-time state ----
  eng::Handle<ItemsPoolManager> itemsPoolManager;  // on the object tagged "GameController"
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<Timer> timer;
  eng::Handle<AudioManager> audioManager;  // its own: cue "Buy"
  eng::Handle<CrystalPortalBosses> crystalPortal;
  eng::Handle<eng::Object> player;
  std::int32_t priceRandom = 0;
  std::int32_t priceUncommon = 0;
  std::int32_t priceCommon = 0;
  std::int32_t priceGamble = 0;
  float cooldownTimer = 0;  // seconds until the market opens
  bool collideWithEnemy = false;
  std::int32_t enemiesTouching = 0;  // so one of two enemies leaving does not open the market
  bool marketOpen = true;
  bool collideWithCamera = false;  // the player is near
  std::int32_t gambleSuccessCounter = 0;
  float distanceToPlayer = 0;
  std::int32_t oldCrystalAmount = 0;  // Old Hourglass count when the merchant was created
  bool broken = false;                // a totem after its third win
  bool leaving = false;               // an ordinary merchant after its last sale

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // ---- Operations ----
  void OnOffMerchantsIcons(bool value);

  // The first price of each kind at a run minute.
  static std::int32_t RandomPriceAt(std::int32_t minutes);
  static std::int32_t UncommonPriceAt(std::int32_t minutes);
  static std::int32_t CommonPriceAt(std::int32_t minutes);
  static std::int32_t GamblePriceAt(std::int32_t minutes);
  // The sales an ordinary merchant makes on a difficulty code; `otherwise` outside 1-3.
  static std::int32_t BuyQuotaFor(std::int32_t difficulty, std::int32_t otherwise);

  static void Reflect(eng::TypeBuilder<ItemsMerchant>& t);

 private:
  void TryPurchase();
  void Sell(float cooldown, std::int32_t& price);
  void Gamble(std::int32_t price);
  void LeaveOrBreak();
  void ShowPrice();
  void Puff();
  void PlayBuy();
};

}  // namespace game
