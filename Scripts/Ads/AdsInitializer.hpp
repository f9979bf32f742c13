#pragma once
// Starts the advertising service once per app run, with the game identifier
// and test mode set in content. When the service is ready the rewarded ad is
// loaded, so the dead screen can offer its revive.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class RewardedAdsButton;

class AdsInitializer : public eng::Component {
  ENG_COMPONENT(AdsInitializer)
 public:
  // ---- Content ----
  std::string _androidGameId, _iOSGameId;
  bool _testMode = true;
  eng::Handle<RewardedAdsButton> rewardedAdsButton;
  // Ours: what the local service shows while an ad plays.
  eng::AssetRef<eng::Template> placeholderAd;

  // ---- Run-time state ----
  std::string _gameId;

  void Awake() override;

  static void Reflect(eng::TypeBuilder<AdsInitializer>& t);
};

}  // namespace game
