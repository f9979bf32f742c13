#pragma once
// The dead screen's revive: once the service has a rewarded ad loaded, a
// dead player may watch it to come back (ReviveMehanics, time scale 1, the
// analytics event "Reviving!" with the run's minutes). Only a fully watched
// ad revives; a skipped one does nothing. A load or show that fails revives
// as the ad would, but only a dead player: a load that fails at the
// service's start, while the player lives, changes nothing. The ad is loaded
// once per app run, so the revive is offered once per app run.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Button;
}

namespace game {

class PlayerHealth;

class RewardedAdsButton : public eng::Component {
  ENG_COMPONENT(RewardedAdsButton)
 public:
  // ---- Content ----
  eng::Handle<eng::ui::Button> _showAdButton;
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOSAdUnitId = "Rewarded_iOS";
  eng::Color colorBlack{0.2f, 0.2f, 0.2f, 1};

  // ---- Run-time state ----
  std::string _adUnitId;
  eng::Handle<PlayerHealth> playerHealth;
  bool revived = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadAd();
  void ShowAd();

  static void Reflect(eng::TypeBuilder<RewardedAdsButton>& t);

 private:
  void Revive();
  void Offer();  // the button takes presses: an ad is ready
  PlayerHealth* Player();
  int clickListener_ = 0;
};

}  // namespace game
