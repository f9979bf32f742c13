#pragma once
// The HUD's heal button and its commercial break. A press pauses the game
// and opens the break, where the player may:
//   watch an ad (ShowAd)        once it has played, heal (30 % of the maximum
//                               shield, then 50 % of the maximum health), 8 s
//                               immune, the button back after 290 s of play
//   pay 50 crystals (SkipAdHeals) heal, 5 s immune, back after 470 s
//   pay 20 crystals (SkipAd)    no heal, 5 s immune, back after 470 s
//   skip (SkipOnly, 20 crystals needed, none taken) the same without paying
//   close (CloseAdsTab)         0.35 s immune, nothing else
// A choice short of crystals shows the notice and leaves the game paused,
// charging nothing. An ad that fails to load or show resumes play, closes the
// break and pushes the button's return back by 90 s. The button is usable
// while its countdown is under 10 s (so at once when the run starts), the
// service is ready and the gameplay controller allows ads; the countdown runs
// in game time, so it stands still while the game is paused.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace game {

class GameManager;
class MoneyManager;
class PlayerHealth;

class InterstitialAdsButton : public eng::Component {
  ENG_COMPONENT(InterstitialAdsButton)
 public:
  static constexpr float kUsableBelow = 10;
  static constexpr std::int32_t kHealCrystals = 50;
  static constexpr std::int32_t kSkipCrystals = 20;

  // ---- Content ----
  std::string _androidAdUnitId = "Interstitial_Android";
  std::string _iOsAdUnitId = "Interstitial_iOS";
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<eng::Object> commercialBreakUI;
  eng::AssetRef<eng::Template> notEnoughText;
  eng::Handle<eng::ui::Button> healButton;
  eng::Handle<eng::ui::Image> healButtonSpriteRenderer;
  eng::Color blackColor{0.25f, 0.25f, 0.25f, 1};

  // ---- Run-time state ----
  std::string _adUnitId;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<GameManager> gameManager;
  float delayAds = 10;
  eng::Handle<eng::Object> notEnoughShown;  // the notice's copy, while it shows

  void Awake() override;
  void Start() override;
  void Update() override;

  void LoadAd();
  void ShowAd();
  void SkipAdHeals();
  void SkipOnly();
  void SkipAd();
  void CloseAdsTab();
  void ResetNotEnoughText();

  static void Reflect(eng::TypeBuilder<InterstitialAdsButton>& t);

 private:
  void Heal();
  bool CanPay(std::int32_t crystals);  // shows the notice when it cannot
  void ClosePaused();                  // time scale 1, the break hidden
  PlayerHealth* Player();
};

}  // namespace game
