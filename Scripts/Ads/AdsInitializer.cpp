/*
 * On waking, passes the content's identifier and test mode to the shared ads service. Success then
 * leads to the revive button's LoadAd, while failure is only logged.
 */
#include "Scripts/Ads/AdsInitializer.hpp"

#include "Engine/Services/AdsService.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Ads/RewardedAdsButton.hpp"

namespace game {

void AdsInitializer::Awake() {
  _gameId = _androidGameId;
  eng::AdsService& ads = eng::Ads();
  // Set ahead of the early return, so this component's placeholder is handed over even when the
  // service is already running.
  if (placeholderAd) ads.SetPlaceholder(placeholderAd);
  if (ads.isInitialized() || !ads.isSupported()) return;
  // The answer may come after this component is gone, so the callback holds a handle and checks
  // it.
  eng::Handle<AdsInitializer> self(this);
  ads.Initialize(_gameId, _testMode,
                 {[self] {
                    eng::Log("Ads initialization complete.");
                    if (AdsInitializer* me = self.Get())
                      if (RewardedAdsButton* revive = me->rewardedAdsButton.Get()) revive->LoadAd();
                  },
                  [](const std::string& error, const std::string& message) {
                    eng::Log("Ads initialization failed: {} - {}", error, message);
                  }});
}

void AdsInitializer::Reflect(eng::TypeBuilder<AdsInitializer>& t) {
  t.Field("_androidGameId", &AdsInitializer::_androidGameId)
      .Field("_iOSGameId", &AdsInitializer::_iOSGameId)
      .Field("_testMode", &AdsInitializer::_testMode)
      .Field("rewardedAdsButton", &AdsInitializer::rewardedAdsButton)
      .Field("placeholderAd", &AdsInitializer::placeholderAd)
      .State("_gameId", &AdsInitializer::_gameId);
}

}  // namespace game
