#pragma once
// The pause menu, on the gameplay canvas "CanvasManager", kept with the run.
// One panel serves three screens, told apart by its title picture:
//   paused   the pause button, or the window losing its focus / the app
//            going to the background (while play runs)
//   dead     PlayerHealth's death sequence: Pause() then DeadMenu()
//   resting  the merchants' rest in the hideout: the same two calls
// Pausing sets the time scale to 0 and resuming to 1; the dead and resting
// screens have no resume, settings or heal button, and show the run summary
// with its gold claim (UIPlayerStats) until the gold is claimed.
//
// Leaving: the main-menu button asks first; yes logs the run's analytics,
// deletes the run's keys, fades, and after 1 s loads "MainMenu" and destroys
// the character and this canvas, which ends the run. The restart button asks
// too; yes fades to black and 0.8 s later starts a fresh run in the
// run-start scene a new run from the menu would load (the same character and
// difficulty; money, items, timer and level start afresh): the run ends as it
// does for the menu, and the run-start scene's own canvas makes the new one.
//
// It also drives the shared fade overlay for the gameplay scenes (FadeIn,
// FadeOut, FadeInFadeOut after a delay of game time), and holds the HUD
// layout operations (movement mode, health-bar placement, the start-of-stage
// HUD) that the settings panel and the spawn intro call.
//
// Pause() is safe to call twice (a second press while paused does nothing
// new); a focus loss while paused, dead, resting or leaving keeps the screen
// as it stands.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class Animator;
}

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

namespace game {

class AudioManager;
class GameManager;
class UIHUDTransparencySettings;

class UIPauseMenu : public eng::Component {
  ENG_COMPONENT(UIPauseMenu)
 public:
  static constexpr int kTitlePaused = 0, kTitleDead = 1, kTitleResting = 2;
  static constexpr float kMainMenuDelay = 1;
  static constexpr float kRestartDelay = 0.8f;

  // ---- Content ----
  eng::Handle<eng::Object> HUD;
  eng::Handle<eng::Object> pauseMenu;
  eng::Handle<eng::Object> mainMenuConfirmation, restartConfirmation;
  eng::Handle<eng::Object> settingsHUDTransparency;
  std::vector<eng::Handle<eng::Object>> settingsButtonComponent;
  eng::Handle<eng::Object> blackBackground;
  eng::Handle<eng::Object> resumeButton, settingsButton, healButton, interactButton;
  eng::Handle<eng::ui::RectTransform> rectHealthbarPlayer, rectObjectivesText;
  std::vector<eng::Handle<eng::Object>> arrowMovementButton;
  eng::Handle<eng::Object> joystickMovementButton;
  std::vector<eng::Handle<eng::Object>> nonMovementButton;
  eng::Handle<eng::ui::Image> pauseMenuTitleText;
  std::vector<eng::AssetRef<eng::Sprite>> imagePauseMenuTitle;  // paused, dead, resting
  // The movement-mode buttons of the settings panel and their pictures.
  eng::Handle<eng::ui::Image> joystickButtonImage, arrowButtonImage;
  eng::AssetRef<eng::Sprite> joystickButtonSprite, joystickButtonPressedSprite, arrowButtonSprite,
      arrowButtonPressedSprite;
  eng::Handle<UIHUDTransparencySettings> uIHUDTransparencySettings;
  // Ours: the stats panel shown beside the pause panel, and the overlay made
  // when the scene holds none (a run started straight in a stage).
  eng::Handle<eng::Object> playerStatsPanel;
  eng::Handle<eng::Object> reviveButton;  // shown on the dead screen only
  eng::AssetRef<eng::Template> blackScreenTransitionTemplate;

  // ---- Run-time state ----
  bool playersDead = false;
  bool resting = false;
  bool joystick = false;
  bool leaving = false;  // the run is ending (main menu or restart): the menu stays shut
  std::int64_t pausedOnFrame = -1;
  eng::Handle<eng::Object> blackScreenTransition;
  eng::Handle<eng::Animator> blackScreenAnim;
  eng::Handle<AudioManager> audioManager;
  eng::Handle<GameManager> gameManager;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- The menu ----
  void Pause();
  void Resume();
  void DeadMenu();
  // A revive: the dead screen closes into play (PlayerHealth::ReviveMehanics).
  void Revived();
  void OpenSettingHUD();
  void BackToMainMenu();
  void CloseConfirmationMenu();
  void YesMainMenu();
  void OpenConfirmationRestartMenu();
  void CloseConfirmationRestartMenu();
  void RestartScene();
  void ActivatingHUD();
  void TurnOnHUD();
  void TurnOffHUD();
  bool paused() const;  // the pause panel is up
  // The platform's focus loss: opens the pause menu while play runs. True when
  // the game keeps its own pause (FocusPause.hpp).
  bool PauseOnFocusLoss();

  // ---- The fade overlay ----
  void FadeIn(float delay);
  void FadeOut(float delay);
  void FadeInFadeOut(float delay);

  // ---- HUD layout ----
  void SetupMovementButton();
  void MovementButtonUseArrow();
  void MovementButtonUseJoystick();
  void SetupMovementButtonImage();
  void TurnOnMovementButton();
  void TurnOnNonMovementButton();
  void TurnOffNonMovementButton();
  void TurnOnHealthbarPlayer();
  void TurnOffHealthbarPlayer();
  void HealthbarPos1();
  void HealthbarPos2();
  void SetupHUDStarter();

  static void Reflect(eng::TypeBuilder<UIPauseMenu>& t);

 private:
  void Click();
  void ShowMovementControlsOfStoredMode();
  void SetHealthbarPosition(int index, eng::Vec2 healthbarAnchor, eng::Vec2 objectivesAnchor);
  eng::Object* Overlay();
  eng::Routine Fading(std::string trigger, float delay);
  eng::Routine LoadMainMenu(float delay);
  eng::Routine Restarting(float delay);
  // Logs the run's end, deletes its keys; the music and the run's objects go with EndRunObjects.
  void LogRunEnd();
  void EndRunObjects();
};

}  // namespace game
