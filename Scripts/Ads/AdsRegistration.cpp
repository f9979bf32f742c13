/*
 * Gives the global registry a callback that registers the ad components under one area name; a new
 * ad component needs its own line there.
 */
#include "Scripts/Ads/AdsRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/Ads/AdsInitializer.hpp"
#include "Scripts/Ads/InterstitialAdsButton.hpp"
#include "Scripts/Ads/RewardedAdsButton.hpp"

namespace game {

void RegisterAdsComponents() {
  eng::Registry::Global().RegisterArea("Ads", [](eng::Registry& registry) {
    registry.Register<AdsInitializer>();
    registry.Register<InterstitialAdsButton>();
    registry.Register<RewardedAdsButton>();
  });
}

}  // namespace game
