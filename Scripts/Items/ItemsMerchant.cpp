/*
 * Runs a merchant or gamble totem that sells capsules, with a cooldown between purchases and a
 * limit on how long it trades. Start sets the opening prices, the quota and the first cooldown.
 * Update raises prices by the minute, counts the cooldown down and reopens the market, and a touch
 * of the interact trigger then leads through TryPurchase to Sell or Gamble. Those two close the
 * market and restart the cooldown, and at the limit they call LeaveOrBreak. From then on the
 * broken or leaving flag stops both Update and purchases.
 */
#include "Scripts/Items/ItemsMerchant.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {
namespace {

constexpr eng::Vec3 kNotEnoughOffset{1.3f, 0.45f, 0};
constexpr eng::Vec3 kGambleLostOffset{2, 0, 0};
constexpr std::int32_t kCommonPerMinute = 6;
constexpr std::int32_t kRandomPerMinute = 10;
constexpr const char* kCueBuy = "Buy";
constexpr const char* kParamOpen = "Open";
constexpr const char* kParamSuccess = "Success";
constexpr const char* kParamDestroyed = "Destroyed";

// Accepts null and touches the object only when its state differs, so Update can call it every
// frame.
void SetActive(eng::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

void SetLabelShown(eng::ui::FloatingText* label, bool on) {
  if (label) SetActive(&label->object(), on);
}

// The price plus its sale percentage, worked out from the current price, so repeated sales
// compound.
std::int32_t Raised(std::int32_t price) {
  return eng::AddWrap(price, eng::Percent(price, ItemsMerchant::kSaleRisePercent));
}

}  // namespace

// The base price for minute 0 or less, then 10 more for each full minute: at minute 5 it is the
// base plus 50. The three functions below differ only in base and step.
std::int32_t ItemsMerchant::RandomPriceAt(std::int32_t m) {
  return m > 0 ? eng::AddWrap(kRandomPrice, eng::MulWrap(10, m)) : kRandomPrice;
}
// The step of 12 is twice the common step of 6, the same pace Update gives by doubling the common
// price.
std::int32_t ItemsMerchant::UncommonPriceAt(std::int32_t m) {
  return m > 0 ? eng::AddWrap(kUncommonPrice, eng::MulWrap(12, m)) : kUncommonPrice;
}
std::int32_t ItemsMerchant::CommonPriceAt(std::int32_t m) {
  return m > 0 ? eng::AddWrap(kCommonPrice, eng::MulWrap(6, m)) : kCommonPrice;
}
std::int32_t ItemsMerchant::GamblePriceAt(std::int32_t m) {
  return m > 0 ? eng::AddWrap(kGamblePrice, eng::MulWrap(7, m)) : kGamblePrice;
}

// How many sales a merchant makes before it leaves; a harder game allows fewer. A code that
// matches no difficulty keeps the caller's value.
std::int32_t ItemsMerchant::BuyQuotaFor(std::int32_t difficulty, std::int32_t otherwise) {
  const std::optional<Difficulty> chosen = DifficultyFromCode(difficulty);
  if (!chosen) return otherwise;
  switch (*chosen) {
    case Difficulty::Insane:
      return 1;
    case Difficulty::Hard:
      return 2;
    case Difficulty::Normal:
      return 3;
  }
  return otherwise;
}

// ---- Creation ----

void ItemsMerchant::Start() {
  // May find nobody yet; Update searches again while the handle is empty.
  player = world().FindWithTag(tags::kPlayer);
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    itemsPoolManager = controller->GetComponent<ItemsPoolManager>();
    const eng::Object& home = itemsPoolManager ? itemsPoolManager->object() : *controller;
    moneyManager = home.GetComponent<MoneyManager>();
    timer = home.GetComponent<Timer>();
  }
  if (!audioManager) audioManager = GetComponent<AudioManager>();
  // Replaces whatever content set: white with zero alpha, which makes the sprite invisible at a
  // distance.
  transparentColor = {1, 1, 1, 0};

  if (merchantsGambleTotem)
    SetActive(activatedTotemAuraEffects.Get(), false);
  else
    buyQuota = BuyQuotaFor(eng::Prefs().GetInt(prefkeys::kDifficulty), buyQuota);

  // The hideouts, the village and the tutorial have no portal of that name: no boss fight to watch.
  if (world().activeSceneName() != scenes::kBluePortal)
    if (eng::Object* portal = world().Find(names::kCrystalPortal))
      crystalPortal = portal->GetComponent<CrystalPortalBosses>();

  SetActive(teleportEffects.Get(), false);

  const Timer* clock = timer.Get();
  // Without a timer the prices are those of minute 0. With one, a merchant created late starts at
  // the price the run has reached.
  const std::int32_t minutes = clock ? clock->timerMinutesCounter : 0;
  priceRandom = RandomPriceAt(minutes);
  priceUncommon = UncommonPriceAt(minutes);
  priceCommon = CommonPriceAt(minutes);
  priceGamble = GamblePriceAt(minutes);

  marketOpen = true;
  // Separate tests rather than else branches, so the last flag set decides. ShowPrice uses the
  // same order, which keeps the cooldown and the shown price on the same kind.
  if (random) cooldownTimer = kRandomCooldown;
  if (uncommon) cooldownTimer = kUncommonCooldown;
  if (common) cooldownTimer = kCommonCooldown;
  if (merchantsGambleTotem) cooldownTimer = kGambleCooldown;
  ShowPrice();

  const PlayerStatsCalculator* stats = nullptr;
  if (eng::Object* body = world().FindWithTag(tags::kPlayerBody)) stats = body->GetComponent<PlayerStatsCalculator>();
  oldCrystalAmount = stats ? stats->oldHourglassCounter : 0;
  // Each hourglass cuts a share of what is left, so the cuts compound: were the share 10 percent,
  // two of them would take 20 seconds to 18 and then to 16.2. Only this first wait is shortened;
  // Sell and Gamble set the full cooldown.
  for (std::int32_t i = 0; i < oldCrystalAmount; ++i) cooldownTimer -= cooldownTimer * kHourglassCutPercent / 100;
}

// ---- Every frame ----

void ItemsMerchant::Update() {
  // A leaving merchant's delayed destroy is already under way and needs nothing from here.
  if (broken || leaving) return;

  // Every frame with the flag up adds a step, so the steps count minutes only if the timer raises
  // it for one frame a minute. The gamble price gets no step here; it changes only after a gamble.
  if (const Timer* clock = timer.Get(); clock && clock->minutesIncrementing) {
    priceCommon = eng::AddWrap(priceCommon, kCommonPerMinute);
    // Set from the common price rather than stepped, replacing the value it had: a common price of
    // 56 gives 112.
    priceUncommon = eng::MulWrap(2, priceCommon);
    priceRandom = eng::AddWrap(priceRandom, kRandomPerMinute);
    ShowPrice();
  }

  if (!player) player = world().FindWithTag(tags::kPlayer);
  if (const eng::Object* target = player.Get()) {
    const eng::Vec3 me = transform().position();
    const eng::Vec3 them = target->transform().position();
    distanceToPlayer = std::hypot(me.x - them.x, me.y - them.y);
  }
  // Distance decides only whether the merchant is drawn and animated; prices and cooldown run on
  // regardless. With no player, distanceToPlayer keeps its last value, so the handle is tested
  // too.
  collideWithCamera = player && distanceToPlayer < kNearPlayer;
  if (eng::Animator* animator = anim.Get(); animator && animator->enabled() != collideWithCamera)
    animator->SetEnabled(collideWithCamera);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get())
    sprite->color = collideWithCamera ? eng::Color{1, 1, 1, 1} : transparentColor;

  // Uses the state left by the previous frame, because the cooldown is handled further down. When
  // the timer runs out, one frame sets marketOpen and the next one shows the icons.
  const bool open = marketOpen && cooldownTimer <= 0;
  OnOffMerchantsIcons(open);
  if (!merchantsGambleTotem)
    if (eng::Animator* animator = anim.Get()) animator->SetBool(kParamOpen, open);

  if (cooldownTimer > 0) {
    marketOpen = false;
    if (eng::ui::FloatingText* label = cooldownText.Get()) {
      SetLabelShown(label, true);
      // Rounded to the nearest second, so 2.4 reads "2" and the last half second reads "0".
      std::string seconds = std::to_string(static_cast<int>(std::lround(cooldownTimer)));
      if (label->text != seconds) label->text = std::move(seconds);
    }
    cooldownTimer -= world().time().deltaTime;
    SetActive(cooldownIcons.Get(), true);
  } else {
    cooldownTimer = 0;
    SetLabelShown(cooldownText.Get(), false);
    SetActive(cooldownIcons.Get(), false);
    // A touching enemy delays the reopening after a cooldown, but does not close a market that is
    // already open.
    if (!collideWithEnemy) marketOpen = true;
  }

  // Applies to merchants and unbroken totems alike, whatever their quota or cooldown.
  if (const CrystalPortalBosses* portal = crystalPortal.Get(); portal && portal->fightingBoss) {
    Puff();
    world().Destroy(&object());
  }
}

void ItemsMerchant::OnOffMerchantsIcons(bool value) { SetActive(merchantIcons.Get(), value); }

// ---- Purchase ----

void ItemsMerchant::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& touched = other.object();
  if (touched.CompareTag(tags::kPlayerInterract)) {
    if (marketOpen && !broken && !leaving) TryPurchase();
  } else if (touched.CompareTag(tags::kEnemies)) {
    // Counted, not just flagged: with two enemies inside, one leaving gives 1 and the merchant
    // still counts as touched.
    enemiesTouching += 1;
    collideWithEnemy = true;
  }
}

void ItemsMerchant::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kEnemies)) return;
  // Held at zero, so an exit without a matching enter cannot make the count negative and hide the
  // next enemy.
  enemiesTouching = std::max(0, enemiesTouching - 1);
  collideWithEnemy = enemiesTouching > 0;
}

// Tries the kinds in a fixed order and takes the first that is both offered and affordable, so one
// touch makes at most one purchase. Without a pool or a money manager nothing happens, not even
// the refusal text.
void ItemsMerchant::TryPurchase() {
  ItemsPoolManager* pool = itemsPoolManager.Get();
  const MoneyManager* money = moneyManager.Get();
  if (!pool || !money) return;
  const std::int32_t m = money->moneyTotal;
  const eng::Vec3 at = transform().position();
  if (random && m >= priceRandom) {
    // The pool must be called before Sell: Sell takes the price by reference and raises it, and
    // the pool has to get the amount that was just checked.
    pool->RandomChest(at, priceRandom);
    Sell(kRandomCooldown, priceRandom);
  } else if (uncommon && m >= priceUncommon) {
    pool->UncommonChest(at, priceUncommon);
    Sell(kUncommonCooldown, priceUncommon);
  } else if (common && m >= priceCommon) {
    pool->CommonChest(at, priceCommon);
    Sell(kCommonCooldown, priceCommon);
  } else if (merchantsGambleTotem && m >= priceGamble) {
    Gamble(priceGamble);
  } else if (notEnoughText) {
    world().Instantiate(*notEnoughText, at + kNotEnoughOffset);
  }
}

void ItemsMerchant::Sell(float cooldown, std::int32_t& price) {
  // Closed at once: a second press heard before the next frame would otherwise buy again.
  marketOpen = false;
  cooldownTimer = cooldown;
  PlayBuy();
  price = Raised(price);
  ShowPrice();
  Puff();
  // Counted after the sale, so a quota of 1 means the merchant leaves after its first customer.
  buyQuota -= 1;
  if (buyQuota <= 0) LeaveOrBreak();
}

// Decides one gamble by a single draw against the current chance. The price comes in by value, so
// raising priceGamble below does not alter what this round costs. Both outcomes restart the
// cooldown and raise the price.
void ItemsMerchant::Gamble(std::int32_t price) {
  marketOpen = false;
  const float r = eng::Rng().Value();
  if (r < gambleSuccessChance) {
    // A win passes the price to the pool, as a normal sale does; a loss makes no capsule and takes
    // the money itself.
    if (ItemsPoolManager* pool = itemsPoolManager.Get()) pool->RandomChest(transform().position(), price);
    cooldownTimer = kGambleCooldown;
    PlayBuy();
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger(kParamSuccess);
    priceGamble = Raised(priceGamble);
    ShowPrice();
    Puff();
    gambleSuccessCounter += 1;
  } else {
    if (failedTextPopup) {
      // With an empty list the popup keeps the text of its template.
      if (eng::Object* popup = world().Instantiate(*failedTextPopup, transform().position() + kGambleLostOffset);
          popup && !gambleFailedListText.empty()) {
        const auto pick = eng::Rng().Range(0, static_cast<std::int32_t>(gambleFailedListText.size()));
        if (auto* text = popup->GetComponentInChildren<eng::ui::FloatingText>(true))
          text->text = gambleFailedListText[static_cast<std::size_t>(pick)];
      }
    }
    PlayBuy();
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger(kParamSuccess);
    cooldownTimer = kGambleCooldown;
    if (MoneyManager* money = moneyManager.Get()) money->DecreasingMoney(price);
    priceGamble = Raised(priceGamble);
    ShowPrice();
    // Each loss improves the next chance, and a win does not set it back.
    gambleSuccessChance += kGambleChanceRise;
  }
  // Wins add up over the totem's life and need not be in a row. Equality is enough, since the
  // counter grows by one and a broken totem takes no more gambles.
  if (gambleSuccessCounter == kGambleWinsToBreak) {
    OnOffMerchantsIcons(false);
    LeaveOrBreak();
  }
}

// Ends trading in one of two ways: a totem stays in the world as a broken object with its aura on,
// while a merchant is destroyed after a delay. The cooldown display is cleared by hand because
// Update, which normally does it, returns early from now on.
void ItemsMerchant::LeaveOrBreak() {
  SetLabelShown(cooldownText.Get(), false);
  SetActive(cooldownIcons.Get(), false);
  if (merchantsGambleTotem) {
    broken = true;
    SetLabelShown(priceText.Get(), false);
    OnOffMerchantsIcons(false);
    if (eng::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && destroyedSprite) sprite->sprite = destroyedSprite;
    if (eng::Animator* animator = anim.Get()) {
      animator->SetBool(kParamDestroyed, true);
      animator->SetEnabled(false);
    }
    SetActive(activatedTotemAuraEffects.Get(), true);
    if (eng::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
    return;
  }
  leaving = true;
  OnOffMerchantsIcons(false);
  world().Destroy(&object(), kLeaveSeconds);
}

// ---- Labels and effects ----

void ItemsMerchant::ShowPrice() {
  eng::ui::FloatingText* label = priceText.Get();
  if (!label) return;
  std::int32_t shown = 0;
  if (random) shown = priceRandom;
  if (uncommon) shown = priceUncommon;
  if (common) shown = priceCommon;
  if (merchantsGambleTotem) shown = priceGamble;
  std::string text = std::to_string(shown);
  if (label->text != text) label->text = std::move(text);
}

void ItemsMerchant::Puff() {
  if (despawnWhenBoughtEffect) world().Instantiate(*despawnWhenBoughtEffect, transform().position());
}

void ItemsMerchant::PlayBuy() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping(kCueBuy);
}

// Two values registered with Field also change during play: buyQuota in Start and Sell, and
// gambleSuccessChance after a lost gamble. Once play has begun they hold the current value, not
// the starting one.
void ItemsMerchant::Reflect(eng::TypeBuilder<ItemsMerchant>& t) {
  t.Field("anim", &ItemsMerchant::anim)
      .Field("merchantIcons", &ItemsMerchant::merchantIcons)
      .Field("cooldownIcons", &ItemsMerchant::cooldownIcons)
      .Field("cooldownText", &ItemsMerchant::cooldownText)
      .Field("priceText", &ItemsMerchant::priceText)
      .Field("teleportEffects", &ItemsMerchant::teleportEffects)
      .Field("notEnoughText", &ItemsMerchant::notEnoughText)
      .Field("random", &ItemsMerchant::random)
      .Field("uncommon", &ItemsMerchant::uncommon)
      .Field("common", &ItemsMerchant::common)
      .Field("merchantsGambleTotem", &ItemsMerchant::merchantsGambleTotem)
      .Field("failedTextPopup", &ItemsMerchant::failedTextPopup)
      .Field("gambleSuccessChance", &ItemsMerchant::gambleSuccessChance)
      .Field("gambleFailedListText", &ItemsMerchant::gambleFailedListText)
      .Field("despawnWhenBoughtEffect", &ItemsMerchant::despawnWhenBoughtEffect)
      .Field("spriteRenderer", &ItemsMerchant::spriteRenderer)
      .Field("transparentColor", &ItemsMerchant::transparentColor)
      .Field("destroyedSprite", &ItemsMerchant::destroyedSprite)
      .Field("buyQuota", &ItemsMerchant::buyQuota)
      .Field("activatedTotemAuraEffects", &ItemsMerchant::activatedTotemAuraEffects)
      .Field("boxCollider", &ItemsMerchant::boxCollider)
      .State("itemsPoolManager", &ItemsMerchant::itemsPoolManager)
      .State("moneyManager", &ItemsMerchant::moneyManager)
      .State("timer", &ItemsMerchant::timer)
      .State("audioManager", &ItemsMerchant::audioManager)
      .State("crystalPortal", &ItemsMerchant::crystalPortal)
      .State("player", &ItemsMerchant::player)
      .State("priceRandom", &ItemsMerchant::priceRandom)
      .State("priceUncommon", &ItemsMerchant::priceUncommon)
      .State("priceCommon", &ItemsMerchant::priceCommon)
      .State("priceGamble", &ItemsMerchant::priceGamble)
      .State("cooldownTimer", &ItemsMerchant::cooldownTimer)
      .State("collideWithEnemy", &ItemsMerchant::collideWithEnemy)
      .State("enemiesTouching", &ItemsMerchant::enemiesTouching)
      .State("marketOpen", &ItemsMerchant::marketOpen)
      .State("collideWithCamera", &ItemsMerchant::collideWithCamera)
      .State("gambleSuccessCounter", &ItemsMerchant::gambleSuccessCounter)
      .State("distanceToPlayer", &ItemsMerchant::distanceToPlayer)
      .State("oldCrystalAmount", &ItemsMerchant::oldCrystalAmount)
      .State("broken", &ItemsMerchant::broken)
      .State("leaving", &ItemsMerchant::leaving)
      .Op("OnOffMerchantsIcons", &ItemsMerchant::OnOffMerchantsIcons);
}

}  // namespace game
