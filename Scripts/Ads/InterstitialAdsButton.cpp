/*
 * Runs the heal button's paused break, from opening it to the player's choice and back to play.
 * LoadAd stops time and opens the panel, and every way out that resumes play goes through
 * ClosePaused. The outcomes are tied together by delayAds: Update counts it down and compares it
 * with kUsableBelow, while ads, skips and failures raise or replace it. Ad results arrive later
 * through callbacks, so these hold a handle to the component and check it before touching
 * anything.
 */
#include "Scripts/Ads/InterstitialAdsButton.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AdsService.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {
constexpr float kAdCooldown = 300;
constexpr float kSkipCooldown = 480;
// Added to the time left, whereas the two cooldowns above replace it.
constexpr float kFailurePushBack = 90;
constexpr float kAdImmuneSeconds = 8;
constexpr float kSkipImmuneSeconds = 5;
constexpr float kCloseImmuneSeconds = 0.35f;
constexpr std::int32_t kShieldPercent = 30;
constexpr std::int32_t kHealthPercent = 50;
}  // namespace

// Set on creation: the service may answer (and load this unit) before this component starts.
void InterstitialAdsButton::Awake() { _adUnitId = _androidAdUnitId; }

void InterstitialAdsButton::Start() {
  Player();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
  if (eng::Object* panel = commercialBreakUI.Get()) panel->SetActive(false);
  // The test in Update is strictly below 10, so starting at exactly 10 lets the first frame with
  // any elapsed time make the button usable.
  delayAds = kUsableBelow;
  ResetNotEnoughText();
}

PlayerHealth* InterstitialAdsButton::Player() {
  // The search is repeated only while the handle is empty, so a player that appears after Start is
  // still found. Callers must expect null.
  if (!playerHealth)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  return playerHealth.Get();
}

void InterstitialAdsButton::Update() {
  delayAds -= eng::Time().deltaTime;
  const eng::AdsService& ads = eng::Ads();
  const GameManager* controller = gameManager.Get();
  // The controller is tested before canAds is read, so a scene without one just leaves the button
  // unusable.
  const bool usable =
      delayAds < kUsableBelow && ads.isInitialized() && ads.isSupported() && controller && controller->canAds;
  // The setter is called only when the state changes; the tint below is simply written every
  // frame.
  if (eng::ui::Button* button = healButton.Get(); button && button->interactable != usable)
    button->SetInteractable(usable);
  if (eng::ui::Image* image = healButtonSpriteRenderer.Get()) image->color = usable ? eng::Color::White() : blackColor;
}

// Opens the break and requests the ad together, so loading can go on while the player chooses. The
// loaded callback is empty because a finished load starts nothing: the ad plays only when ShowAd
// is called.
void InterstitialAdsButton::LoadAd() {
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera))
    if (CameraShake* shake = camera->GetComponent<CameraShake>()) shake->StopShaking();
  world().SetTimeScale(0);
  eng::Log("Loading Ad: {}", _adUnitId);
  eng::Handle<InterstitialAdsButton> self(this);
  eng::Ads().Load(_adUnitId, {[](const std::string&) {},
                              [self](const std::string& unit, const std::string& error, const std::string& message) {
                                eng::Log("Error loading Ad Unit: {} - {} - {}", unit, error, message);
                                if (InterstitialAdsButton* me = self.Get()) {
                                  me->delayAds += kFailurePushBack;
                                  me->ClosePaused();
                                }
                              }});
  if (eng::Object* panel = commercialBreakUI.Get()) panel->SetActive(true);
}

// Hides the panel but leaves time stopped while the ad plays. Play resumes only from the two
// callbacks, so both must keep ending in ClosePaused or the game would stay frozen.
void InterstitialAdsButton::ShowAd() {
  if (eng::Object* panel = commercialBreakUI.Get()) panel->SetActive(false);
  eng::Log("Showing Ad: {}", _adUnitId);
  // Counted when the show is requested, before the outcome is known, so shows that fail are
  // included.
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kAdsShown, analyticsnames::kHealingAdsParameter,
                                                     1);
  eng::Handle<InterstitialAdsButton> self(this);
  eng::AdsShowCallbacks callbacks;
  callbacks.failed = [self](const std::string& unit, const std::string& error, const std::string& message) {
    eng::Log("Error showing Ad Unit {}: {} - {}", unit, error, message);
    if (InterstitialAdsButton* me = self.Get()) {
      me->delayAds += kFailurePushBack;
      me->ClosePaused();
    }
  };
  // Any completion state heals: the commercial break is the player's, not a reward.
  callbacks.complete = [self](const std::string&, eng::AdsShowCompletion) {
    InterstitialAdsButton* me = self.Get();
    if (!me) return;
    eng::Log("Ads Completed, Healed!");
    me->Heal();
    // Replaces whatever was left of the countdown instead of adding to it.
    me->delayAds = kAdCooldown;
    if (PlayerHealth* player = me->Player()) player->ResetImmuneDuration(kAdImmuneSeconds);
    me->ClosePaused();
  };
  eng::Ads().Show(_adUnitId, std::move(callbacks));
}

// Compares the stored crystal total with the price and takes nothing itself; charging is left to
// the caller. An exact balance passes: 20 crystals cover a price of 20, 19 do not.
bool InterstitialAdsButton::CanPay(std::int32_t crystals) {
  if (eng::Prefs().GetInt(prefkeys::kCrystalTotal) >= crystals) return true;
  // The notice is created on the first refusal and kept. Later refusals only switch that copy back
  // on, so repeated presses don't pile up copies. With no template set, the refusal is silent.
  if (notEnoughText && !notEnoughShown) {
    eng::Object* panel = commercialBreakUI.Get();
    notEnoughShown = world().Instantiate(*notEnoughText, panel ? panel->transform().position() : eng::Vec3{},
                                         eng::Quat::Identity(), panel);
  } else if (eng::Object* shown = notEnoughShown.Get()) {
    shown->SetActive(true);
  }
  return false;
}

void InterstitialAdsButton::SkipAdHeals() {
  // The check must come before the charge and the heal, since a refusal has to leave the balance,
  // the countdown and the pause as they were.
  if (!CanPay(kHealCrystals)) return;
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingCrystal(kHealCrystals);
  Heal();
  delayAds = kSkipCooldown;
  if (PlayerHealth* player = Player()) player->ResetImmuneDuration(kSkipImmuneSeconds);
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kSkipAds50, analyticsnames::kHealingAdsParameter,
                                                     1);
  ClosePaused();
}

// Here the price is only a threshold: the balance must reach it but is not reduced.
void InterstitialAdsButton::SkipOnly() {
  if (!CanPay(kSkipCrystals)) return;
  delayAds = kSkipCooldown;
  if (PlayerHealth* player = Player()) player->ResetImmuneDuration(kSkipImmuneSeconds);
  // The same event and parameter as in SkipAd, so the analytics count covers both choices.
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kSkipAdsWithHeals,
                                                     analyticsnames::kHealingAdsParameter, 1);
  ClosePaused();
}

// Refused below 20 crystals, as SkipOnly is: paying without the balance stored a negative total.
void InterstitialAdsButton::SkipAd() {
  if (!CanPay(kSkipCrystals)) return;
  if (MoneyManager* money = moneyManager.Get()) money->DecreasingCrystal(kSkipCrystals);
  delayAds = kSkipCooldown;
  if (PlayerHealth* player = Player()) player->ResetImmuneDuration(kSkipImmuneSeconds);
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kSkipAdsWithHeals,
                                                     analyticsnames::kHealingAdsParameter, 1);
  ClosePaused();
}

// Leaves delayAds alone, so a break opened with the countdown under 10 can be opened again
// straight after closing.
void InterstitialAdsButton::CloseAdsTab() {
  if (PlayerHealth* player = Player()) player->ResetImmuneDuration(kCloseImmuneSeconds);
  ClosePaused();
}

// Hides the copy without destroying it, so CanPay can show it again.
void InterstitialAdsButton::ResetNotEnoughText() {
  if (eng::Object* shown = notEnoughShown.Get()) shown->SetActive(false);
}

void InterstitialAdsButton::Heal() {
  PlayerHealth* player = Player();
  if (!player) return;
  // Percent drops the fraction: a maximum shield of 75 gives 75 * 30 / 100 = 22, not 22.5.
  player->Shielding(eng::Percent(player->maxShield, kShieldPercent));
  // Truncated to whole points before the conversion to float, so a maximum of 125 heals 62.
  player->Healing(static_cast<float>(eng::Percent(player->maxHealth, kHealthPercent)));
}

// Sets the scale to 1 outright and does not restore an earlier value. The notice is hidden too, so
// the next break opens without it.
void InterstitialAdsButton::ClosePaused() {
  world().SetTimeScale(1);
  ResetNotEnoughText();
  if (eng::Object* panel = commercialBreakUI.Get()) panel->SetActive(false);
}

// Field entries match the header's content group and State entries its run-time group; a new
// member belongs in the list for its group.
void InterstitialAdsButton::Reflect(eng::TypeBuilder<InterstitialAdsButton>& t) {
  t.Field("_androidAdUnitId", &InterstitialAdsButton::_androidAdUnitId)
      .Field("_iOsAdUnitId", &InterstitialAdsButton::_iOsAdUnitId)
      .Field("moneyManager", &InterstitialAdsButton::moneyManager)
      .Field("commercialBreakUI", &InterstitialAdsButton::commercialBreakUI)
      .Field("notEnoughText", &InterstitialAdsButton::notEnoughText)
      .Field("healButton", &InterstitialAdsButton::healButton)
      .Field("healButtonSpriteRenderer", &InterstitialAdsButton::healButtonSpriteRenderer)
      .Field("blackColor", &InterstitialAdsButton::blackColor)
      .State("_adUnitId", &InterstitialAdsButton::_adUnitId)
      .State("playerHealth", &InterstitialAdsButton::playerHealth)
      .State("gameManager", &InterstitialAdsButton::gameManager)
      .State("delayAds", &InterstitialAdsButton::delayAds)
      .State("notEnoughShown", &InterstitialAdsButton::notEnoughShown)
      .Op("LoadAd", &InterstitialAdsButton::LoadAd)
      .Op("ShowAd", &InterstitialAdsButton::ShowAd)
      .Op("SkipAdHeals", &InterstitialAdsButton::SkipAdHeals)
      .Op("SkipOnly", &InterstitialAdsButton::SkipOnly)
      .Op("SkipAd", &InterstitialAdsButton::SkipAd)
      .Op("CloseAdsTab", &InterstitialAdsButton::CloseAdsTab)
      .Op("ResetNotEnoughText", &InterstitialAdsButton::ResetNotEnoughText);
}

}  // namespace game
