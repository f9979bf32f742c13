#pragma once
// The main menu's hub: one panel at a time (main, character selection, items
// log, stat upgrades, achievements, skins shop, and the quit confirmation
// over the main panel), the menu camera at the panel's spot, one background
// shown, and every change behind the black fade (BlackScreenTransition.hpp):
// a panel button fades to black and back, and the switch happens 0.8 s in,
// at the black. A button pressed again during that wait starts a second
// switch; the later one wins.
//
// When created it sets the time scale back to 1 (a run may have left it
// paused), finds the fade overlay (also when a finished fade left it hidden),
// fades in and shows only the main panel. When it starts it removes the
// extra copies of the global sound table and the achievements tracker that
// coming back from a run can bring (keeping the first found), stops the run's
// music and starts the menu's.
//
// Other menu pieces reach the global sound table through `audioManager` and
// fade through SpawnFadeInFadeOut.
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Animator;
class Camera;
}  // namespace eng

namespace game {

class AudioManager;

class MainMenuManager : public eng::Component {
  ENG_COMPONENT(MainMenuManager)
 public:
  // Seconds from a panel button to the switch: the middle of the fade.
  static constexpr float kSwitchDelay = 0.8f;

  // ---- Content ----
  eng::Handle<eng::Object> mainMenuPanel, chooseCharacterPanel, itemsLogsPanel, quitConfirmationPanel,
      updradeStatsPanel, achievementsPanel, shopSkinsPanel;
  eng::Handle<eng::Object> backgroundMainMenu, backgroundAchievementPanel, backgroundItemLog, backgroundChooseCharacter,
      backgroundShop, backgroundUpgradeStats;
  eng::Handle<eng::Camera> mainCamera;
  eng::Vec3 mainMenuCameraPosition, shopPlayerstatsCameraPosition, chooseCharacterCameraPosition,
      achievementsCameraPosition, itemLogCameraPosition, shopCameraPosition;

  // ---- Run-time state ----
  eng::Handle<eng::Object> blackScreenTransition;
  eng::Handle<eng::Animator> fo_anim;
  eng::Handle<AudioManager> audioManager;
  std::vector<eng::Handle<eng::Object>> audioManagerGameobjects;
  std::vector<eng::Handle<eng::Object>> achievementsManagerGameobjects;

  // Button handlers.
  void MainMenu();
  void SinglePlayer();
  void ItemsLogs();
  void UpgradeStats();
  void Shop();
  void Achievements();
  void OpenQuitConfirmationPanel();
  void NoQuitConfirmationPanel();
  void YesQuitConfirmationPanel();

  // "fadeIn" and "fadeInFadeOut" (exactly, case-sensitive) fade in or to
  // black and back; anything else fades out.
  void SpawnFadeInFadeOut(const std::string& fadeInFadeOut);

  // The global sound table's click, when there is one.
  void PlayClick();

  void Awake() override;
  void Start() override;

  static void Reflect(eng::TypeBuilder<MainMenuManager>& t);

 private:
  enum class Panel { Main, ChooseCharacter, ItemsLog, UpgradeStats, Achievements, Shop };
  eng::Routine SwitchingPanel(Panel panel);
  eng::Routine ClosingApplication();
  void ShowBackground(eng::Object* shown);
  void PlaceCamera(eng::Vec3 position);
};

}  // namespace game
