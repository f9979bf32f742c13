/*
 * Offers a dead player a revive in exchange for an ad. A successful load leads to Offer, which
 * makes the button interactable and hooks its click to ShowAd; a completed ad leads to Revive. The
 * button's interactable flag doubles as the record that an ad is ready: Offer sets it, Start and
 * ShowAd clear it, and Update combines it with the player's state to decide whether the button is
 * enabled. The callbacks hold handles, as an answer can come after the component is gone.
 */
#include "Scripts/Ads/RewardedAdsButton.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Services/AdsService.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

// Set on creation: the service may answer (and load this unit) before this component starts.
void RewardedAdsButton::Awake() { _adUnitId = _androidAdUnitId; }

void RewardedAdsButton::Start() {
  // Must come before the IsLoaded check: Offer turns the flag back on, and clearing it afterwards
  // would withdraw an ad that is ready.
  if (eng::ui::Button* button = _showAdButton.Get()) button->SetInteractable(false);
  Player();
  // The service starts once per app run: an ad loaded for an earlier run's button is this one's.
  if (eng::Ads().IsLoaded(_adUnitId)) Offer();
}

void RewardedAdsButton::Offer() {
  eng::ui::Button* button = _showAdButton.Get();
  if (!button) return;
  eng::Handle<RewardedAdsButton> self(this);
  // Offer can run both from Start and from a load callback. The listener is added only while its
  // id is 0, since a second one would make a single press call ShowAd twice.
  if (!clickListener_)
    clickListener_ = button->onClick.Add([self] {
      if (RewardedAdsButton* me = self.Get()) me->ShowAd();
    });
  button->SetInteractable(true);
}

PlayerHealth* RewardedAdsButton::Player() {
  // Searched again only while the handle is empty, so Update keeps trying until a player exists.
  if (!playerHealth)
    if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  return playerHealth.Get();
}

void RewardedAdsButton::LoadAd() {
  // The dead screen is hidden until needed, so this may be called before the button has woken.
  if (_adUnitId.empty()) _adUnitId = _androidAdUnitId;
  eng::Log("Loading Ad: {}", _adUnitId);
  eng::Handle<RewardedAdsButton> self(this);
  eng::Ads().Load(_adUnitId, {[self](const std::string& unit) {
                                eng::Log("Ad Loaded: {}", unit);
                                RewardedAdsButton* me = self.Get();
                                // Only this button's own unit may open the offer.
                                if (me && unit == me->_adUnitId) me->Offer();
                              },
                              [self](const std::string& unit, const std::string& error, const std::string& message) {
                                eng::Log("Error loading Ad Unit {}: {} - {}", unit, error, message);
                                if (RewardedAdsButton* me = self.Get()) me->Revive();
                              }});
}

void RewardedAdsButton::Update() {
  eng::ui::Button* button = _showAdButton.Get();
  if (!button) return;
  const PlayerHealth* player = Player();
  // Readiness alone is not enough: with an ad loaded and the player alive, the button stays
  // disabled until isDead is set.
  const bool usable = player && player->isDead && eng::Ads().isInitialized() && button->interactable;
  if (button->enabled() != usable) button->SetEnabled(usable);
  if (auto* image = button->GetComponent<eng::ui::Image>()) image->color = usable ? eng::Color::White() : colorBlack;
}

void RewardedAdsButton::ShowAd() {
  // Cleared before the show is requested, so another press can't ask for the same ad twice.
  // Nothing in ShowAd or its callbacks sets it again; that takes another Offer.
  if (eng::ui::Button* button = _showAdButton.Get()) button->SetInteractable(false);
  eng::Handle<RewardedAdsButton> self(this);
  eng::AdsShowCallbacks callbacks;
  callbacks.failed = [self](const std::string& unit, const std::string& error, const std::string& message) {
    eng::Log("Error showing Ad Unit {}: {} - {}", unit, error, message);
    if (RewardedAdsButton* me = self.Get()) me->Revive();
  };
  callbacks.complete = [self](const std::string& unit, eng::AdsShowCompletion state) {
    RewardedAdsButton* me = self.Get();
    // Any state other than Completed returns here, leaving the player dead and time as it was.
    if (!me || unit != me->_adUnitId || state != eng::AdsShowCompletion::Completed) return;
    eng::Log("Rewarded ad completed");
    me->Revive();
  };
  eng::Ads().Show(_adUnitId, std::move(callbacks));
}

// Shared by the completed ad and by both failure paths, so the checks on the player sit here and
// not in the callbacks.
void RewardedAdsButton::Revive() {
  PlayerHealth* player = Player();
  // Nothing to give back to a living player (the load can fail at the service's start).
  if (!player || !player->isDead) return;
  player->ReviveMehanics();
  revived = true;
  world().SetTimeScale(1);
  // The controller is looked up just for the run's minutes; without it or its timer the event is
  // still sent, with 0.
  const eng::Object* controller = world().FindWithTag(tags::kGameController);
  const Timer* timer = controller ? controller->GetComponent<Timer>() : nullptr;
  AnalyticsManager::Instance().IntParameterAnalytics(analyticsnames::kReviving, analyticsnames::kTimeSpendParameter,
                                                     timer ? timer->timerMinutesCounter : 0);
}

// The button may outlive this component, so the listener is taken off while the button still
// exists. Zeroing the id marks that none is held.
void RewardedAdsButton::OnDestroy() {
  if (eng::ui::Button* button = _showAdButton.Get(); button && clickListener_)
    button->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

// clickListener_ is left out of the list: it identifies a listener added by this instance during
// the run.
void RewardedAdsButton::Reflect(eng::TypeBuilder<RewardedAdsButton>& t) {
  t.Field("_showAdButton", &RewardedAdsButton::_showAdButton)
      .Field("_androidAdUnitId", &RewardedAdsButton::_androidAdUnitId)
      .Field("_iOSAdUnitId", &RewardedAdsButton::_iOSAdUnitId)
      .Field("colorBlack", &RewardedAdsButton::colorBlack)
      .State("_adUnitId", &RewardedAdsButton::_adUnitId)
      .State("playerHealth", &RewardedAdsButton::playerHealth)
      .State("revived", &RewardedAdsButton::revived)
      .Op("LoadAd", &RewardedAdsButton::LoadAd)
      .Op("ShowAd", &RewardedAdsButton::ShowAd);
}

}  // namespace game
