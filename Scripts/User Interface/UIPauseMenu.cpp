/*
 * Runs the pause menu and the screens around it: freezing and resuming play, the dead and resting
 * variants, leaving the run, black-screen fades and the HUD's layout. The state lives mostly in
 * which objects are active, backed by the time scale and a few flags: playersDead, resting,
 * joystick and leaving. Pause and Resume switch panels and HUD as opposites, and once leaving is
 * set both refuse, so a routine can log the run, load the next scene and destroy the canvas.
 * Layout choices are read from the preference store, so a new canvas comes up as the player left
 * it.
 */
#include "Scripts/User Interface/UIPauseMenu.hpp"

#include <string_view>
#include <utility>

#include "Engine/Anim/Animator.hpp"
#include "Engine/App/FocusPause.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Slider.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"
#include "Scripts/User Interface/UIHUDTransparencySettings.hpp"

namespace game {
namespace {

constexpr std::string_view kClick = "SFX-ButtonClick";
// EndRunObjects stops each of these in turn, so it need not know which one is playing.
constexpr std::string_view kMusic[] = {"BGM-PreparationScene", "BGM-Jungle", "BGM-Desert", "BGM-Snow"};

// The one pause menu the platform's focus loss reaches: the run's canvas.
eng::Handle<UIPauseMenu>& FocusOwner() {
  // The focus handler captures nothing and finds the menu through this handle, so it sees null
  // rather than a dangling pointer once the menu is destroyed.
  static eng::Handle<UIPauseMenu> owner;
  return owner;
}

// Ignores an empty handle and calls SetActive only on a real change, which makes it cheap enough
// for Update to call every frame.
void Show(const eng::Handle<eng::Object>& object, bool shown) {
  if (eng::Object* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void ShowAll(const std::vector<eng::Handle<eng::Object>>& objects, bool shown) {
  for (const auto& object : objects) Show(object, shown);
}

bool Shown(const eng::Handle<eng::Object>& object) {
  const eng::Object* o = object.Get();
  // This is the object's own flag: one that is switched on under a hidden parent still counts as
  // shown.
  return o && o->activeSelf();
}

void ShowRect(const eng::Handle<eng::ui::RectTransform>& rect, bool shown) {
  if (eng::ui::RectTransform* r = rect.Get(); r && r->object().activeSelf() != shown) r->object().SetActive(shown);
}

}  // namespace

void UIPauseMenu::Awake() {
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
  // The panels are closed whatever state they were authored in, so a stage never opens with a menu
  // up.
  Show(mainMenuConfirmation, false);
  Show(pauseMenu, false);
  Show(restartConfirmation, false);
  Show(settingsHUDTransparency, false);
  Show(blackBackground, false);
  Show(playerStatsPanel, false);
  // Sets the joystick flag, which UIHUDTransparencySettings reads to decide whether the joystick
  // pictures fade.
  SetupMovementButton();

  // The menu that wakes last becomes the owner. The handler's result says whether the menu dealt
  // with the focus loss; it is false when no menu is left.
  FocusOwner() = eng::Handle<UIPauseMenu>(this);
  eng::SetFocusLossHandler([] {
    UIPauseMenu* menu = FocusOwner().Get();
    return menu && menu->PauseOnFocusLoss();
  });
}

void UIPauseMenu::Start() {
  // Fetching the overlay here also creates it if needed, so it is ready before the first fade. The
  // anchors then span the whole parent with no offset or extra size, so it covers the parent at
  // any resolution.
  eng::Object* overlay = Overlay();
  if (!overlay) return;
  overlay->transform().SetLocalScale({1, 1, 0});
  if (auto* rect = overlay->GetComponent<eng::ui::RectTransform>()) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
  }
}

void UIPauseMenu::OnDestroy() {
  // Only the current owner clears the handler. When a new canvas wakes before the old one is
  // destroyed, the old menu must not remove the new one's registration.
  if (FocusOwner().Get() != this) return;
  FocusOwner() = {};
  eng::SetFocusLossHandler({});
}

void UIPauseMenu::Update() {
  SetupMovementButtonImage();
  const std::string& scene = world().activeSceneName();
  // Checked every frame, so in these two scenes the objective line is hidden again even if
  // something else shows it.
  if (scene == scenes::kVillage || scene == scenes::kDungeons[0]) ShowRect(rectObjectivesText, false);
  if (!Shown(pauseMenu)) return;
  // Revive is offered only on the dead screen; resting hides it even if playersDead is set.
  Show(reviveButton, playersDead && !resting);
  // Death outranks resting, and resting outranks a plain pause. If the picture list is too short
  // for the title, the current picture stays.
  const int title = playersDead ? kTitleDead : resting ? kTitleResting : kTitlePaused;
  if (eng::ui::Image* image = pauseMenuTitleText.Get(); image && size_t(title) < imagePauseMenuTitle.size())
    image->sprite = imagePauseMenuTitle[size_t(title)];
}

// Reads the pause panel itself, not the time scale. With the HUD settings open the panel is
// hidden, so this is false although play is still frozen.
bool UIPauseMenu::paused() const { return Shown(pauseMenu); }

// ---- The menu ----

void UIPauseMenu::Click() {
  if (AudioManager* table = audioManager.Get()) table->PlayRandomly(std::string(kClick));
}

void UIPauseMenu::Pause() {
  if (leaving) return;
  if (eng::Object* camera = world().FindWithTag(tags::kMainCamera))
    if (CameraShake* shake = camera->GetComponent<CameraShake>()) shake->StopShaking();
  // Resume compares this with the current frame to ignore a press that belongs to the same tap.
  pausedOnFrame = world().time().frameCount;
  Show(blackBackground, true);
  // Besides freezing play, the 0 tells PauseOnFocusLoss that the game is already stopped.
  world().SetTimeScale(0);
  Click();
  Show(pauseMenu, true);
  Show(playerStatsPanel, true);
  Show(HUD, false);
  Show(healButton, false);
  Show(settingsHUDTransparency, false);
  // DeadMenu hides this button, so for the dead screen DeadMenu has to run after Pause, or the
  // button comes back.
  Show(settingsButton, true);
  if (GameManager* controller = gameManager.Get()) {
    // Drops a jump or direction still held at the moment of pausing, so it does not carry on after
    // Resume.
    controller->ResetJump();
    controller->ResetMovement();
  }
}

void UIPauseMenu::Resume() {
  // The dead and resting screens have no way back into play but a revive.
  if (leaving || (resumeButton && !Shown(resumeButton))) return;
  // One tap of Escape that lands whole in one frame presses the pause button and then, the HUD
  // gone, the menu's back button: the pause it just opened stays.
  if (pausedOnFrame == world().time().frameCount) return;
  Click();
  world().SetTimeScale(1);
  // Closes the confirmations and the HUD settings as well as the menu, so one call returns to play
  // from whichever of these screens is open.
  Show(blackBackground, false);
  Show(pauseMenu, false);
  Show(playerStatsPanel, false);
  Show(mainMenuConfirmation, false);
  Show(restartConfirmation, false);
  Show(settingsHUDTransparency, false);
  // A player who died moments ago (the dead screen comes 5 s after the death) stays without HUD.
  if (playersDead) return;
  Show(HUD, true);
  Show(resumeButton, true);
  Show(healButton, true);
  TurnOnHealthbarPlayer();
  // Only the controls of the chosen mode come back; the other set stays hidden.
  ShowMovementControlsOfStoredMode();
  ShowAll(nonMovementButton, true);
}

void UIPauseMenu::DeadMenu() {
  // Hiding the resume button is also what blocks Resume, which returns early while that button is
  // not shown.
  Show(resumeButton, false);
  Show(settingsButton, false);
  Show(healButton, false);
  TurnOffHealthbarPlayer();
}

void UIPauseMenu::Revived() {
  // The order matters: Resume refuses while the resume button is hidden and leaves the HUD off
  // while playersDead is set, so both are put right before it is called.
  playersDead = false;
  Show(resumeButton, true);
  Show(settingsButton, true);
  if (paused()) Resume();
}

void UIPauseMenu::OpenSettingHUD() {
  // The HUD is shown under the settings so that changes can be seen on the real buttons. The time
  // scale is left alone, so play stays frozen until Resume.
  Show(settingsHUDTransparency, true);
  Show(HUD, true);
  // The first two entries are shown and the rest hidden: of five, entries 0 and 1 are on and 2 to
  // 4 are off.
  for (size_t i = 0; i < settingsButtonComponent.size(); ++i) Show(settingsButtonComponent[i], i < 2);
  Show(pauseMenu, false);
  Show(playerStatsPanel, false);
}

void UIPauseMenu::BackToMainMenu() {
  Click();
  Show(mainMenuConfirmation, true);
}

void UIPauseMenu::CloseConfirmationMenu() {
  Click();
  // The menu normally stayed open under the confirmation; showing it again changes nothing then.
  Show(pauseMenu, true);
  Show(mainMenuConfirmation, false);
}

void UIPauseMenu::YesMainMenu() {
  if (leaving) return;
  Click();
  // From here Pause, Resume, a restart and a second press are all refused, so only one leaving
  // routine can run.
  leaving = true;
  // The game is paused at this point, and the routine's wait only advances while time runs.
  world().SetTimeScale(1);
  Show(mainMenuConfirmation, false);
  StartRoutine(LoadMainMenu(kMainMenuDelay));
}

void UIPauseMenu::OpenConfirmationRestartMenu() {
  Click();
  Show(restartConfirmation, true);
}

void UIPauseMenu::CloseConfirmationRestartMenu() {
  Click();
  Show(pauseMenu, true);
  Show(restartConfirmation, false);
}

void UIPauseMenu::RestartScene() {
  if (leaving) return;
  Click();
  leaving = true;
  // As in YesMainMenu, time must run again for the routine's wait to end.
  world().SetTimeScale(1);
  Show(pauseMenu, false);
  Show(playerStatsPanel, false);
  Show(restartConfirmation, false);
  // The fade starts at once and plays during the delay, so the screen is covered by the animation
  // before the scene changes.
  if (eng::Object* overlay = Overlay()) BlackScreenTransition::Play(*overlay, BlackScreenTransition::kFadeOut);
  StartRoutine(Restarting(kRestartDelay));
}

void UIPauseMenu::ActivatingHUD() { Show(HUD, true); }

void UIPauseMenu::TurnOnHUD() {
  // Also brings back the heal button and the other non-movement buttons, which ActivatingHUD
  // leaves as they are.
  Show(HUD, true);
  Show(healButton, true);
  ShowAll(nonMovementButton, true);
}

void UIPauseMenu::TurnOffHUD() {
  Show(HUD, false);
  Show(healButton, false);
  ShowAll(nonMovementButton, false);
}

bool UIPauseMenu::PauseOnFocusLoss() {
  // Leaving goes on (its wait needs play to run); a paused game keeps its own screen.
  if (leaving || world().time().timeScale == 0) return true;
  // Between scenes the spawn intro takes the screen over: the engine holds play instead.
  if (world().loadPending()) return false;
  Pause();
  return true;
}

// ---- Leaving the run ----

void UIPauseMenu::LogRunEnd() {
  // Each lookup may fail without stopping the log: a missing player gives an empty name, a missing
  // timer 0 minutes, and a missing controller only drops the last-place entry.
  eng::Object* controllerObject = world().FindWithTag(tags::kGameController);
  const GameManager* controller = controllerObject ? controllerObject->GetComponent<GameManager>() : nullptr;
  const Timer* timer = controllerObject ? controllerObject->GetComponent<Timer>() : nullptr;
  const eng::Object* player = world().FindWithTag(tags::kPlayer);
  const std::string playerName = player ? player->name() : std::string();

  AnalyticsManager& analytics = AnalyticsManager::Instance();
  auto& store = eng::Prefs();
  analytics.IntParameterAnalytics(analyticsnames::kEnemiesKilled, playerName,
                                  store.GetInt(prefkeys::kKillCounterOneStage));
  analytics.IntParameterAnalytics(analyticsnames::kItemsObtained, playerName, store.GetInt(prefkeys::kItemsObtained));
  if (controller)
    analytics.IntParameterAnalytics(analyticsnames::kLastPlacePlayerDead, controller->lastScene,
                                    controller->sceneLoadedCounter);
  analytics.IntParameterAnalytics(analyticsnames::kElapsedGameTime, playerName, timer ? timer->timerMinutesCounter : 0);
  analytics.OneStringParameterAnalytics(std::string(analyticsnames::kPlayerKilledByBossPrefix) +
                                        store.GetString(prefkeys::kPlayerKilledByBoss));
  // Cleared only after the values above have been sent, so the next run counts from a fresh start
  // and this one is not reported twice.
  store.DeleteKey(prefkeys::kItemsObtained);
  store.DeleteKey(prefkeys::kKillCounterOneStage);
  store.DeleteKey(prefkeys::kPlayerKilledByBoss);
}

void UIPauseMenu::EndRunObjects() {
  if (AudioManager* table = audioManager.Get())
    for (std::string_view music : kMusic) table->StoppingAudio(std::string(music));
  // Both go at the end of this frame, before the scene asked for loads.
  if (eng::Object* character = world().FindWithTag(tags::kPlayer)) world().Destroy(character);
  eng::Object* canvas = nullptr;
  if (GameManager* controller = gameManager.Get()) canvas = controller->canvasGameplay.Get();
  // The controller's gameplay canvas is preferred; failing that, the root above this component
  // goes, so the old HUD does not live on into the next scene.
  world().Destroy(canvas ? canvas : object().root());
}

eng::Routine UIPauseMenu::LoadMainMenu(float delay) {
  // The run is logged before the wait, while the player and the controller can still be looked up.
  LogRunEnd();
  // Starts a routine of its own, so the fade plays alongside the wait below instead of adding to
  // it.
  FadeInFadeOut(0);
  co_await eng::WaitSeconds{delay};
  world().LoadScene(std::string(scenes::kMainMenu));
  // This component lives on the canvas: destroying it ends this routine too.
  EndRunObjects();
}

eng::Routine UIPauseMenu::Restarting(float delay) {
  co_await eng::WaitSeconds{delay};
  LogRunEnd();
  // The scene a new run from the menu would start in, with what the menu stored.
  const bool hasPlayed = eng::Prefs().GetInt(prefkeys::kHasPlayed) > 0;
  // A hasPlayed count above 0 goes straight to the first portal scene; 0 or less goes to the
  // preparation scene.
  world().LoadScene(std::string(hasPlayed ? scenes::kBluePortalFirst : scenes::kPreparationScene));
  EndRunObjects();
}

// ---- The fade overlay ----

eng::Object* UIPauseMenu::Overlay() {
  // Tries the remembered overlay, then one already in the world, and only then makes one from the
  // template. The handle empties when the overlay is destroyed, and the search then starts over.
  // The result is null when there is neither an overlay nor a usable template.
  if (eng::Object* overlay = blackScreenTransition.Get()) return overlay;
  eng::Object* overlay = BlackScreenTransition::Find(world());
  if (!overlay)
    if (const eng::Template* made = blackScreenTransitionTemplate.get())
      if (world().Instantiate(*made)) {
        // The new overlay is fetched through the same Find as an existing one, so both cases end
        // with the same object.
        overlay = BlackScreenTransition::Find(world());
        // Hidden until a fade plays: its picture is black.
        if (overlay) overlay->SetActive(false);
      }
  blackScreenTransition = overlay;
  blackScreenAnim = overlay ? overlay->GetComponent<eng::Animator>() : nullptr;
  return overlay;
}

void UIPauseMenu::FadeIn(float delay) { StartRoutine(Fading(std::string(BlackScreenTransition::kFadeIn), delay)); }
void UIPauseMenu::FadeOut(float delay) { StartRoutine(Fading(std::string(BlackScreenTransition::kFadeOut), delay)); }
void UIPauseMenu::FadeInFadeOut(float delay) {
  StartRoutine(Fading(std::string(BlackScreenTransition::kFadeInFadeOut), delay));
}

// `trigger` is taken by value because the routine can outlive the call that started it; a
// reference or view could be dead after the wait.
eng::Routine UIPauseMenu::Fading(std::string trigger, float delay) {
  if (delay > 0) co_await eng::WaitSeconds{delay};
  // Looked up after the wait, so an overlay destroyed in the meantime is found or made again. With
  // none to be had, the fade is skipped.
  if (eng::Object* overlay = Overlay()) BlackScreenTransition::Play(*overlay, trigger);
}

// ---- HUD layout ----

void UIPauseMenu::SetupMovementButton() {
  auto& store = eng::Prefs();
  const std::string mode = store.GetString(prefkeys::kMovementButton);
  if (mode == prefkeys::kMovementJoystick) {
    MovementButtonUseJoystick();
    return;
  }
  // A missing or unknown mode is replaced by the arrows in the store, so later readers find one of
  // the two known values.
  if (mode != prefkeys::kMovementArrow)
    store.SetString(prefkeys::kMovementButton, std::string(prefkeys::kMovementArrow));
  MovementButtonUseArrow();
}

void UIPauseMenu::MovementButtonUseArrow() {
  // The flag, the visible controls and the stored mode change together here and in
  // MovementButtonUseJoystick. Changing one alone would leave the fading or the next Resume
  // working from the wrong mode.
  joystick = false;
  ShowAll(arrowMovementButton, true);
  Show(joystickMovementButton, false);
  eng::Prefs().SetString(prefkeys::kMovementButton, std::string(prefkeys::kMovementArrow));
}

void UIPauseMenu::MovementButtonUseJoystick() {
  joystick = true;
  ShowAll(arrowMovementButton, false);
  Show(joystickMovementButton, true);
  eng::Prefs().SetString(prefkeys::kMovementButton, std::string(prefkeys::kMovementJoystick));
}

void UIPauseMenu::SetupMovementButtonImage() {
  const std::string mode = eng::Prefs().GetString(prefkeys::kMovementButton);
  const bool joystickMode = mode == prefkeys::kMovementJoystick;
  // With no known mode stored, both pictures stay as they are.
  if (!joystickMode && mode != prefkeys::kMovementArrow) return;
  auto set = [](const eng::Handle<eng::ui::Image>& image, const eng::AssetRef<eng::Sprite>& sprite) {
    // Update runs this every frame, so a sprite is assigned only when it differs. The chosen
    // mode's button gets the pressed picture, the other its plain one.
    if (eng::ui::Image* i = image.Get(); i && i->sprite != sprite) i->sprite = sprite;
  };
  set(joystickButtonImage, joystickMode ? joystickButtonPressedSprite : joystickButtonSprite);
  set(arrowButtonImage, joystickMode ? arrowButtonSprite : arrowButtonPressedSprite);
}

void UIPauseMenu::ShowMovementControlsOfStoredMode() {
  // Only shows and hides: it changes neither the store nor the joystick flag, and an unknown mode
  // leaves both sets as they are.
  const std::string mode = eng::Prefs().GetString(prefkeys::kMovementButton);
  if (mode == prefkeys::kMovementJoystick) {
    Show(joystickMovementButton, true);
    ShowAll(arrowMovementButton, false);
  } else if (mode == prefkeys::kMovementArrow) {
    ShowAll(arrowMovementButton, true);
    Show(joystickMovementButton, false);
  }
}

void UIPauseMenu::TurnOnMovementButton() {
  eng::Log("Movement controls: {}", eng::Prefs().GetString(prefkeys::kMovementButton));
  TurnOnHUD();
  // Must follow TurnOnHUD, which shows these same buttons. The heal button it also showed stays on
  // unless it is one of them.
  TurnOffNonMovementButton();
  ShowMovementControlsOfStoredMode();
}

void UIPauseMenu::TurnOnNonMovementButton() { ShowAll(nonMovementButton, true); }
void UIPauseMenu::TurnOffNonMovementButton() { ShowAll(nonMovementButton, false); }
void UIPauseMenu::TurnOnHealthbarPlayer() { ShowRect(rectHealthbarPlayer, true); }
void UIPauseMenu::TurnOffHealthbarPlayer() { ShowRect(rectHealthbarPlayer, false); }

// The bar and the objective line trade anchors between the two layouts, so they never share a
// place.
void UIPauseMenu::HealthbarPos1() { SetHealthbarPosition(1, {0, 1}, {0.5f, 0}); }
void UIPauseMenu::HealthbarPos2() { SetHealthbarPosition(2, {0.5f, 0}, {0, 1}); }

void UIPauseMenu::SetHealthbarPosition(int index, eng::Vec2 healthbarAnchor, eng::Vec2 objectivesAnchor) {
  // Stored first, so the choice is kept even when the rectangles are missing.
  eng::Prefs().SetInt(prefkeys::kHealthbarHUDLayout, index);
  eng::ui::RectTransform* bar = rectHealthbarPlayer.Get();
  eng::ui::RectTransform* line = rectObjectivesText.Get();
  // A bar outside any canvas has no corner to go to; the choice is still kept.
  const bool onCanvas = bar && bar->object().GetComponentInParent<eng::ui::Canvas>();
  auto place = [onCanvas](eng::ui::RectTransform* rect, eng::Vec2 anchor) {
    if (!rect) return;
    // Anchor and pivot at the same point with no offset put the rectangle flush against that edge
    // or corner of its parent. The test is made on the bar but governs the line too: without a bar
    // on a canvas, the line keeps its anchors and only loses its offset.
    if (onCanvas) rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = {0, 0};
  };
  place(bar, healthbarAnchor);
  place(line, objectivesAnchor);
}

void UIPauseMenu::SetupHUDStarter() {
  TurnOnHealthbarPlayer();
  const auto& store = eng::Prefs();
  // A store that holds no choice yet reads as the slider's authored value.
  float transparency = store.GetFloat(prefkeys::kButtonHUDTransparency);
  if (!store.HasKey(prefkeys::kButtonHUDTransparency))
    if (UIHUDTransparencySettings* settings = uIHUDTransparencySettings.Get())
      if (const eng::ui::Slider* slider = settings->sliderHUDTransparency.Get()) transparency = slider->value();
  if (UIHUDTransparencySettings* settings = uIHUDTransparencySettings.Get()) {
    // This also writes the value to the store, so an authored default becomes the stored choice
    // from the first stage on.
    settings->UpdateButtonTransparency(transparency);
    settings->ApplyStoredButtonScale();
  }
  eng::Log("HUD transparency: {}", transparency);
  Show(interactButton, true);
  // 0 and 1 both select the first layout, 2 the second, and any other number the third. The call
  // stores the result, so a 0 is kept as 1 afterwards.
  const std::int32_t layout = store.GetInt(prefkeys::kButtonLayoutHUD);
  if (UIHUDTransparencySettings* settings = uIHUDTransparencySettings.Get()) {
    if (layout == 0 || layout == 1)
      settings->ButtonLayoutHUDPosition1();
    else if (layout == 2)
      settings->ButtonLayoutHUDPosition2();
    else
      settings->ButtonLayoutHUDPosition3();
  }
  // Read the same way: 0 or 1 is the first placement and anything else the second, so a stray 3 is
  // stored back as 2.
  const std::int32_t placement = store.GetInt(prefkeys::kHealthbarHUDLayout);
  if (placement == 0 || placement == 1)
    HealthbarPos1();
  else
    HealthbarPos2();
}

// SetHealthbarPosition takes anchors and is not registered; only its two fixed forms,
// HealthbarPos1 and HealthbarPos2, can be called by name.
void UIPauseMenu::Reflect(eng::TypeBuilder<UIPauseMenu>& t) {
  t.Field("HUD", &UIPauseMenu::HUD)
      .Field("pauseMenu", &UIPauseMenu::pauseMenu)
      .Field("mainMenuConfirmation", &UIPauseMenu::mainMenuConfirmation)
      .Field("restartConfirmation", &UIPauseMenu::restartConfirmation)
      .Field("settingsHUDTransparency", &UIPauseMenu::settingsHUDTransparency)
      .Field("settingsButtonComponent", &UIPauseMenu::settingsButtonComponent)
      .Field("blackBackground", &UIPauseMenu::blackBackground)
      .Field("resumeButton", &UIPauseMenu::resumeButton)
      .Field("settingsButton", &UIPauseMenu::settingsButton)
      .Field("healButton", &UIPauseMenu::healButton)
      .Field("interactButton", &UIPauseMenu::interactButton)
      .Field("rectHealthbarPlayer", &UIPauseMenu::rectHealthbarPlayer)
      .Field("rectObjectivesText", &UIPauseMenu::rectObjectivesText)
      .Field("arrowMovementButton", &UIPauseMenu::arrowMovementButton)
      .Field("joystickMovementButton", &UIPauseMenu::joystickMovementButton)
      .Field("nonMovementButton", &UIPauseMenu::nonMovementButton)
      .Field("pauseMenuTitleText", &UIPauseMenu::pauseMenuTitleText)
      .Field("imagePauseMenuTitle", &UIPauseMenu::imagePauseMenuTitle)
      .Field("joystickButtonImage", &UIPauseMenu::joystickButtonImage)
      .Field("arrowButtonImage", &UIPauseMenu::arrowButtonImage)
      .Field("joystickButtonSprite", &UIPauseMenu::joystickButtonSprite)
      .Field("joystickButtonPressedSprite", &UIPauseMenu::joystickButtonPressedSprite)
      .Field("arrowButtonSprite", &UIPauseMenu::arrowButtonSprite)
      .Field("arrowButtonPressedSprite", &UIPauseMenu::arrowButtonPressedSprite)
      .Field("uIHUDTransparencySettings", &UIPauseMenu::uIHUDTransparencySettings)
      .Field("playerStatsPanel", &UIPauseMenu::playerStatsPanel)
      .Field("reviveButton", &UIPauseMenu::reviveButton)
      .Field("blackScreenTransitionTemplate", &UIPauseMenu::blackScreenTransitionTemplate)
      .State("playersDead", &UIPauseMenu::playersDead)
      .State("resting", &UIPauseMenu::resting)
      .State("joystick", &UIPauseMenu::joystick)
      .State("leaving", &UIPauseMenu::leaving)
      .State("pausedOnFrame", &UIPauseMenu::pausedOnFrame)
      .State("blackScreenTransition", &UIPauseMenu::blackScreenTransition)
      .State("blackScreenAnim", &UIPauseMenu::blackScreenAnim)
      .State("audioManager", &UIPauseMenu::audioManager)
      .State("gameManager", &UIPauseMenu::gameManager)
      .Op("Pause", &UIPauseMenu::Pause)
      .Op("Resume", &UIPauseMenu::Resume)
      .Op("DeadMenu", &UIPauseMenu::DeadMenu)
      .Op("Revived", &UIPauseMenu::Revived)
      .Op("OpenSettingHUD", &UIPauseMenu::OpenSettingHUD)
      .Op("BackToMainMenu", &UIPauseMenu::BackToMainMenu)
      .Op("CloseConfirmationMenu", &UIPauseMenu::CloseConfirmationMenu)
      .Op("YesMainMenu", &UIPauseMenu::YesMainMenu)
      .Op("OpenConfirmationRestartMenu", &UIPauseMenu::OpenConfirmationRestartMenu)
      .Op("CloseConfirmationRestartMenu", &UIPauseMenu::CloseConfirmationRestartMenu)
      .Op("RestartScene", &UIPauseMenu::RestartScene)
      .Op("ActivatingHUD", &UIPauseMenu::ActivatingHUD)
      .Op("TurnOnHUD", &UIPauseMenu::TurnOnHUD)
      .Op("TurnOffHUD", &UIPauseMenu::TurnOffHUD)
      .Op("FadeIn", &UIPauseMenu::FadeIn)
      .Op("FadeOut", &UIPauseMenu::FadeOut)
      .Op("FadeInFadeOut", &UIPauseMenu::FadeInFadeOut)
      .Op("SetupMovementButton", &UIPauseMenu::SetupMovementButton)
      .Op("MovementButtonUseArrow", &UIPauseMenu::MovementButtonUseArrow)
      .Op("MovementButtonUseJoystick", &UIPauseMenu::MovementButtonUseJoystick)
      .Op("SetupMovementButtonImage", &UIPauseMenu::SetupMovementButtonImage)
      .Op("TurnOnMovementButton", &UIPauseMenu::TurnOnMovementButton)
      .Op("TurnOnNonMovementButton", &UIPauseMenu::TurnOnNonMovementButton)
      .Op("TurnOffNonMovementButton", &UIPauseMenu::TurnOffNonMovementButton)
      .Op("TurnOnHealthbarPlayer", &UIPauseMenu::TurnOnHealthbarPlayer)
      .Op("TurnOffHealthbarPlayer", &UIPauseMenu::TurnOffHealthbarPlayer)
      .Op("HealthbarPos1", &UIPauseMenu::HealthbarPos1)
      .Op("HealthbarPos2", &UIPauseMenu::HealthbarPos2)
      .Op("SetupHUDStarter", &UIPauseMenu::SetupHUDStarter);
}

}  // namespace game
