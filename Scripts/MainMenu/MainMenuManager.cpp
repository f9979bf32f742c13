/*
 * Runs the main menu's panels, camera spots, backgrounds and music. Awake finds the black overlay
 * and sets the opening view; Start then reduces the tagged managers to one each and starts the
 * menu music. Panel buttons play a click and start SwitchingPanel, which fades, waits and swaps
 * everything behind the black. The quit question opens and closes at once, and only its
 * confirmation fades, in ClosingApplication. Overlay, sound and camera handles are tested at each
 * use, so a scene lacking one of them still switches panels.
 */
#include "Scripts/MainMenu/MainMenuManager.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/App/App.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/BlackScreenTransition.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {

void Show(const eng::Handle<eng::Object>& o, bool on) {
  if (eng::Object* obj = o.Get()) obj->SetActive(on);
}

// Keeps the first object with the tag and destroys every other one.
std::vector<eng::Handle<eng::Object>> KeepFirstWithTag(eng::World& world, std::string_view tag) {
  // The returned list still holds the handles of the destroyed objects; only its first element is
  // the kept one. With three found, elements 1 and 2 are destroyed.
  std::vector<eng::Handle<eng::Object>> found;
  for (eng::Object* o : world.FindAllWithTag(tag)) found.emplace_back(o);
  for (std::size_t i = 1; i < found.size(); ++i) world.Destroy(found[i].Get());
  return found;
}

}  // namespace

void MainMenuManager::Awake() {
  // The menu runs at normal speed whatever scale was set before it.
  world().SetTimeScale(1);
  if (eng::Object* overlay = BlackScreenTransition::Find(world())) {
    blackScreenTransition = overlay;
    overlay->transform().SetLocalScale({1, 1, 0});
    // Together with the unit scale in x and y, this makes the overlay cover its whole parent.
    if (auto* rect = overlay->GetComponent<eng::ui::RectTransform>()) rect->StretchToParent();
    fo_anim = overlay->GetComponent<eng::Animator>();
  }
  // Needs the overlay stored above; called earlier, it would return without fading.
  SpawnFadeInFadeOut("fadeIn");
  // The main menu panel is not in this list, so its own state in the scene decides whether it
  // shows at the start.
  for (const auto* panel : {&chooseCharacterPanel, &itemsLogsPanel, &quitConfirmationPanel, &updradeStatsPanel,
                            &achievementsPanel, &shopSkinsPanel})
    Show(*panel, false);
  ShowBackground(backgroundMainMenu.Get());
}

void MainMenuManager::Start() {
  // Duplicates go before the sound component is taken, so the handle below belongs to the object
  // that stays.
  audioManagerGameobjects = KeepFirstWithTag(world(), tags::kAudioManager);
  achievementsManagerGameobjects = KeepFirstWithTag(world(), tags::kAchievementsManager);
  if (!audioManagerGameobjects.empty())
    if (eng::Object* table = audioManagerGameobjects.front().Get()) audioManager = table->GetComponent<AudioManager>();
  if (AudioManager* sounds = audioManager.Get()) {
    // The sound table can arrive from a run with its music still playing, so the other tracks are
    // stopped before the menu's begins.
    sounds->StoppingAudio("BGM-Gameplay");
    sounds->StoppingAudio("BGM-PreparationScene");
    sounds->PlayForLooping("BGM-MainMenu");
  }
  PlaceCamera(mainMenuCameraPosition);
}

void MainMenuManager::SpawnFadeInFadeOut(const std::string& fadeInFadeOut) {
  eng::Object* overlay = blackScreenTransition.Get();
  if (!overlay) return;
  // Any text other than the first two fades out; "fadeOut" is not compared, it simply falls
  // through to the last choice.
  std::string_view trigger = fadeInFadeOut == "fadeIn"          ? BlackScreenTransition::kFadeIn
                             : fadeInFadeOut == "fadeInFadeOut" ? BlackScreenTransition::kFadeInFadeOut
                                                                : BlackScreenTransition::kFadeOut;
  BlackScreenTransition::Play(*overlay, trigger);
}

// The handlers call this before starting their routine, so the click is heard on the press and not
// after the fade delay.
void MainMenuManager::PlayClick() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
}

void MainMenuManager::MainMenu() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::Main));
}
void MainMenuManager::SinglePlayer() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::ChooseCharacter));
}
void MainMenuManager::ItemsLogs() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::ItemsLog));
}
void MainMenuManager::UpgradeStats() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::UpgradeStats));
}
void MainMenuManager::Shop() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::Shop));
}
void MainMenuManager::Achievements() {
  PlayClick();
  StartRoutine(SwitchingPanel(Panel::Achievements));
}
void MainMenuManager::OpenQuitConfirmationPanel() {
  PlayClick();
  // Shown directly over the current panel: no fade, no wait, and the camera and background stay
  // put. NoQuitConfirmationPanel undoes it the same way.
  Show(quitConfirmationPanel, true);
}
void MainMenuManager::NoQuitConfirmationPanel() {
  PlayClick();
  Show(quitConfirmationPanel, false);
}
void MainMenuManager::YesQuitConfirmationPanel() {
  PlayClick();
  StartRoutine(ClosingApplication());
}

// Turns one request into a complete view: panels, camera and background change together in the
// same step after the wait, so no half-changed view appears between them.
eng::Routine MainMenuManager::SwitchingPanel(Panel panel) {
  SpawnFadeInFadeOut("fadeInFadeOut");
  // Gives the fade time to darken the screen; the swap below would otherwise be seen as a jump.
  co_await eng::WaitSeconds{kSwitchDelay};
  // Stays null for the main menu and the character selection, which report no event.
  const char* event = nullptr;
  switch (panel) {
    case Panel::Main:
      Show(mainMenuPanel, true);
      // The main menu is the way back from the other panels, so this case hides all six of them,
      // the quit question included. The other cases hide only the panels they name.
      for (const auto* p : {&quitConfirmationPanel, &itemsLogsPanel, &chooseCharacterPanel, &updradeStatsPanel,
                            &achievementsPanel, &shopSkinsPanel})
        Show(*p, false);
      PlaceCamera(mainMenuCameraPosition);
      ShowBackground(backgroundMainMenu.Get());
      break;
    case Panel::ChooseCharacter:
      Show(chooseCharacterPanel, true);
      Show(mainMenuPanel, false);
      Show(itemsLogsPanel, false);
      // Comes after the panel is shown, because the character selection also places a camera when
      // it is enabled.
      PlaceCamera(chooseCharacterCameraPosition);
      ShowBackground(backgroundChooseCharacter.Get());
      break;
    case Panel::ItemsLog:
      Show(itemsLogsPanel, true);
      Show(chooseCharacterPanel, false);
      Show(mainMenuPanel, false);
      PlaceCamera(itemLogCameraPosition);
      ShowBackground(backgroundItemLog.Get());
      event = analyticsnames::kOpeningItemsLog;
      break;
    case Panel::UpgradeStats:
      Show(updradeStatsPanel, true);
      // Only the main menu panel is hidden here, so this case relies on being entered from there.
      Show(mainMenuPanel, false);
      PlaceCamera(shopPlayerstatsCameraPosition);
      ShowBackground(backgroundUpgradeStats.Get());
      event = analyticsnames::kOpeningUpgradeStatsPanel;
      break;
    case Panel::Achievements:
      Show(achievementsPanel, true);
      Show(mainMenuPanel, false);
      PlaceCamera(achievementsCameraPosition);
      ShowBackground(backgroundAchievementPanel.Get());
      event = analyticsnames::kOpeningAchievementsPanel;
      break;
    case Panel::Shop:
      Show(shopSkinsPanel, true);
      Show(mainMenuPanel, false);
      // Hiding the character selection as well lets the shop replace either of these two panels.
      Show(chooseCharacterPanel, false);
      PlaceCamera(shopCameraPosition);
      ShowBackground(backgroundShop.Get());
      event = analyticsnames::kOpeningSkinsShop;
      break;
  }
  // Reported after the swap, so an event stands for a panel that was really opened and not just
  // for a press.
  if (event) AnalyticsManager::Instance().OneStringParameterAnalytics(event);
}

eng::Routine MainMenuManager::ClosingApplication() {
  SpawnFadeInFadeOut("fadeOut");
  // The quit request waits as long as a panel change does, which lets the fade out play first.
  co_await eng::WaitSeconds{kSwitchDelay};
  eng::RequestQuit();
}

// Takes the object to keep, not an index: the one equal to it is activated and the rest are
// deactivated. Passing null, as an unassigned background does, turns them all off.
void MainMenuManager::ShowBackground(eng::Object* shown) {
  for (const auto* b : {&backgroundMainMenu, &backgroundAchievementPanel, &backgroundItemLog,
                        &backgroundChooseCharacter, &backgroundShop, &backgroundUpgradeStats})
    if (eng::Object* o = b->Get()) o->SetActive(o == shown);
}

void MainMenuManager::PlaceCamera(eng::Vec3 position) {
  // Moves the object that carries the camera, in world or parent terms as its transform defines;
  // without a camera the call does nothing.
  if (eng::Camera* camera = mainCamera.Get()) camera->object().transform().SetPosition(position);
}

// Content is registered as Field, run-time values as State and the callable handlers as Op. The
// strings are the registered names, so renaming a member does not change them; "updradeStatsPanel"
// has to be kept the same wherever it is used by name.
void MainMenuManager::Reflect(eng::TypeBuilder<MainMenuManager>& t) {
  t.Field("mainMenuPanel", &MainMenuManager::mainMenuPanel)
      .Field("chooseCharacterPanel", &MainMenuManager::chooseCharacterPanel)
      .Field("itemsLogsPanel", &MainMenuManager::itemsLogsPanel)
      .Field("quitConfirmationPanel", &MainMenuManager::quitConfirmationPanel)
      .Field("updradeStatsPanel", &MainMenuManager::updradeStatsPanel)
      .Field("achievementsPanel", &MainMenuManager::achievementsPanel)
      .Field("shopSkinsPanel", &MainMenuManager::shopSkinsPanel)
      .Field("backgroundMainMenu", &MainMenuManager::backgroundMainMenu)
      .Field("backgroundAchievementPanel", &MainMenuManager::backgroundAchievementPanel)
      .Field("backgroundItemLog", &MainMenuManager::backgroundItemLog)
      .Field("backgroundChooseCharacter", &MainMenuManager::backgroundChooseCharacter)
      .Field("backgroundShop", &MainMenuManager::backgroundShop)
      .Field("backgroundUpgradeStats", &MainMenuManager::backgroundUpgradeStats)
      .Field("mainCamera", &MainMenuManager::mainCamera)
      .Field("mainMenuCameraPosition", &MainMenuManager::mainMenuCameraPosition)
      .Field("shopPlayerstatsCameraPosition", &MainMenuManager::shopPlayerstatsCameraPosition)
      .Field("chooseCharacterCameraPosition", &MainMenuManager::chooseCharacterCameraPosition)
      .Field("achievementsCameraPosition", &MainMenuManager::achievementsCameraPosition)
      .Field("itemLogCameraPosition", &MainMenuManager::itemLogCameraPosition)
      .Field("shopCameraPosition", &MainMenuManager::shopCameraPosition)
      .State("blackScreenTransition", &MainMenuManager::blackScreenTransition)
      .State("fo_anim", &MainMenuManager::fo_anim)
      .State("audioManager", &MainMenuManager::audioManager)
      .State("audioManagerGameobjects", &MainMenuManager::audioManagerGameobjects)
      .State("achievementsManagerGameobjects", &MainMenuManager::achievementsManagerGameobjects)
      .Op("MainMenu", &MainMenuManager::MainMenu)
      .Op("SinglePlayer", &MainMenuManager::SinglePlayer)
      .Op("ItemsLogs", &MainMenuManager::ItemsLogs)
      .Op("UpgradeStats", &MainMenuManager::UpgradeStats)
      .Op("Shop", &MainMenuManager::Shop)
      .Op("Achievements", &MainMenuManager::Achievements)
      .Op("OpenQuitConfirmationPanel", &MainMenuManager::OpenQuitConfirmationPanel)
      .Op("NoQuitConfirmationPanel", &MainMenuManager::NoQuitConfirmationPanel)
      .Op("YesQuitConfirmationPanel", &MainMenuManager::YesQuitConfirmationPanel)
      .Op("SpawnFadeInFadeOut", &MainMenuManager::SpawnFadeInFadeOut);
}

}  // namespace game
