// The pause menu: pausing and resuming (also on a focus loss), the dead
// screen that only a revive leaves, the restart that starts a fresh run, the
// start-of-stage HUD reading the stored layout keys, the stored transparency
// surviving a new run, and the items panel that never doubles its tiles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Canvas.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Slider.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/ItemsDisplayCounter.hpp"
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/User Interface/PauseMenuItemsPanelGUI.hpp"
#include "Scripts/User Interface/UIAudioVolumeSettings.hpp"
#include "Scripts/User Interface/UIHUDTransparencySettings.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Shared by the fixture's frameSeconds and the direct world.Frame calls, so both step time alike.
constexpr float kFrame = 0.05f;

// BuildCanvas makes a working menu on a canvas, and tests call the menu's methods as its buttons
// would. It is not part of SetUp because several tests must fill the preference store first, and
// some build the canvas more than once.
class PauseMenuFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    // Every load succeeds with an empty scene, and its name is recorded so that a test can see
    // where the menu went and how many loads it took.
    world.SetSceneBuilder([this](eng::World&, const std::string& name, std::vector<std::shared_ptr<eng::Object>>&) {
      loadedScenes.push_back(name);
      return true;
    });
  }

  // A canvas with the menu's panels, the HUD and its buttons, as the gameplay canvas holds them.
  void BuildCanvas() {
    // A test may build several canvases in turn; images left from an earlier one would point into
    // destroyed objects.
    buttons.clear();
    canvas = world.CreateObject("CanvasManager");
    canvas->AddComponent<eng::ui::RectTransform>();
    canvas->AddComponent<eng::ui::Canvas>();
    // Since the canvas outlives scene loads, its absence after a restart proves that the menu
    // removed it.
    world.DontDestroyOnLoad(canvas);
    eng::Object* controller = world.CreateObject("GameManager", canvas);
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    gameManager->canvasGameplay = canvas;
    hud = world.CreateObject("HUD", canvas);
    healthbar = world.CreateObject("Healthbar", hud)->AddComponent<eng::ui::RectTransform>();
    objectives = world.CreateObject("ObjectivesText", hud)->AddComponent<eng::ui::RectTransform>();
    panel = world.CreateObject("PauseMenu", canvas);
    resume = world.CreateObject("Button-Resume", panel);
    settingsButton = world.CreateObject("Button-Settings", panel);
    // The slider hangs from the canvas, not from the pause panel, so hiding the panel does not
    // switch it off.
    slider = world.CreateObject("Slider", canvas)->AddComponent<eng::ui::Slider>();
    // Setting it without notice keeps this from counting as a player's move. The same 0.5 is the
    // fallback expected when no transparency is stored.
    slider->SetValueWithoutNotify(0.5f);  // as authored
    for (const char* name : {"Button-Pause", "Button-Jump", "Button-Attack"})
      buttons.push_back(world.CreateObject(name, hud)->AddComponent<eng::ui::Image>());

    canvas->SetActive(false);  // content sets the fields before the components wake
    menu = canvas->AddComponent<game::UIPauseMenu>();
    settings = canvas->AddComponent<game::UIHUDTransparencySettings>();
    menu->HUD = hud;
    menu->pauseMenu = panel;
    menu->resumeButton = resume;
    menu->settingsButton = settingsButton;
    menu->rectHealthbarPlayer = healthbar;
    menu->rectObjectivesText = objectives;
    menu->uIHUDTransparencySettings = settings;
    settings->sliderHUDTransparency = slider;
    // The settings component holds the button objects, while the fixture keeps their images to
    // read the resulting alpha.
    for (eng::ui::Image* image : buttons) settings->buttons.push_back(&image->object());
    canvas->SetActive(true);

    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    // Kept across loads like the canvas, so a restart has to remove the old character itself.
    world.DontDestroyOnLoad(player);
    world.Frame(kFrame);
  }

  std::vector<std::string> loadedScenes;
  // These point to objects the world holds. After a Destroy or a restart they are stale until
  // BuildCanvas sets them again.
  eng::Object* canvas = nullptr;
  game::GameManager* gameManager = nullptr;
  eng::Object* hud = nullptr;
  eng::ui::RectTransform* healthbar = nullptr;
  eng::ui::RectTransform* objectives = nullptr;
  eng::Object* panel = nullptr;
  eng::Object* resume = nullptr;
  eng::Object* settingsButton = nullptr;
  eng::ui::Slider* slider = nullptr;
  std::vector<eng::ui::Image*> buttons;
  game::UIPauseMenu* menu = nullptr;
  game::UIHUDTransparencySettings* settings = nullptr;
  eng::Object* player = nullptr;
};

TEST_F(PauseMenuFixture, PauseStopsPlayAndResumeGivesItBackAndAFocusLossPausesOnlyAGameInPlay) {
  BuildCanvas();
  EXPECT_FALSE(panel->activeSelf()) << "hidden when created";
  EXPECT_EQ(store.GetString(game::prefkeys::kMovementButton), "Arrow") << "a fresh install uses the arrows";

  // The result tells whether the game is now paused, not whether this call paused it: it is true
  // again below for a game already paused, and false during a scene change.
  EXPECT_TRUE(menu->PauseOnFocusLoss());
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  menu->Pause();  // pressed twice: still one pause
  EXPECT_TRUE(menu->PauseOnFocusLoss()) << "a paused game keeps its screen";
  EXPECT_TRUE(panel->activeSelf());
  menu->Resume();  // Escape's tap in one frame: the pause button, then the menu's back button
  EXPECT_TRUE(panel->activeSelf()) << "the pause just opened stays";

  // Resume is ignored in the frame that opened the menu, so a frame has to pass before this one
  // counts.
  world.Frame(kFrame);
  menu->Resume();
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(hud->activeSelf());

  // LoadScene only asks for the load, and no frame runs afterwards, so the focus loss falls while
  // the change is still pending.
  world.LoadScene("Stage1-2");
  EXPECT_FALSE(menu->PauseOnFocusLoss()) << "between scenes the engine holds play";
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PauseMenuFixture, TheDeadScreenHasNoWayBackButARevive) {
  BuildCanvas();
  // The flag is set before the menu opens, and it is what makes Resume refuse further down.
  menu->playersDead = true;
  menu->Pause();
  menu->DeadMenu();
  // This frame gets past the rule that ignores a Resume in the opening frame, so the refusal below
  // can only come from the players being dead.
  world.Frame(kFrame);
  EXPECT_FALSE(resume->activeSelf());
  EXPECT_FALSE(settingsButton->activeSelf());
  EXPECT_FALSE(healthbar->object().activeSelf());
  menu->Resume();  // Escape reaches no hidden button, but a stray call must not resume either
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(panel->activeSelf());

  // Revived undoes everything at once: it clears the flag, restarts time, closes the panel and
  // shows again the button and healthbar that DeadMenu hid.
  menu->Revived();
  EXPECT_FALSE(menu->playersDead);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(resume->activeSelf());
  EXPECT_TRUE(healthbar->object().activeSelf());
}

TEST_F(PauseMenuFixture, RestartStartsAFreshRunWhereANewRunFromTheMenuWould) {
  // The stored flag picks the destination: 0 leads to the PreparationScene, 1 to "Stage-Blue
  // Portal First".
  for (const int hasPlayed : {0, 1}) {
    SCOPED_TRACE(hasPlayed);
    loadedScenes.clear();
    store.SetInt(game::prefkeys::kHasPlayed, hasPlayed);
    store.SetInt(game::prefkeys::kItemsObtained, 3);
    // Built anew each round, because the restart before it destroyed the canvas and the player.
    BuildCanvas();
    menu->Pause();
    menu->RestartScene();
    menu->RestartScene();  // a second yes while leaving does nothing
    // Time runs again as soon as the restart is chosen, although the scene loads later.
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_FALSE(panel->activeSelf());
    // The load comes between 0.7 and 0.9 s after the choice: nothing is loaded yet here, and the
    // next 0.2 s brings it.
    RunFor(0.7f);
    EXPECT_TRUE(loadedScenes.empty());
    // Only a true result together with a visible panel fails; either answer is accepted as long as
    // the menu stays hidden.
    EXPECT_FALSE(menu->PauseOnFocusLoss() && panel->activeSelf()) << "no menu while leaving";
    RunFor(0.2f);
    // Comparing the whole list also proves that the second RestartScene caused no second load.
    EXPECT_EQ(loadedScenes, std::vector<std::string>{hasPlayed ? "Stage-Blue Portal First" : "PreparationScene"});
    EXPECT_EQ(world.FindWithTag("Player"), nullptr) << "the scene's own canvas makes the new character";
    EXPECT_EQ(world.Find("CanvasManager"), nullptr);
    EXPECT_FALSE(store.HasKey(game::prefkeys::kItemsObtained)) << "the run's counts start afresh";
  }
}

TEST_F(PauseMenuFixture, TheStartOfAStageReadsTheStoredLayoutAndPlacementNormalised) {
  struct Case {
    int layoutStored, layoutUsed, placementStored, placementKept;
  };
  // A stored layout of 0 becomes 1, 1 and 2 stay, and 7 or -1 become 3. A stored placement of 0
  // becomes 1, while 5 and -3 become 2, so a value out of range still gives a usable HUD.
  for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 1, 1, 1}, Case{2, 2, 2, 2}, Case{7, 3, 5, 2}, Case{-1, 3, -3, 2}}) {
    SCOPED_TRACE(c.layoutStored);
    store.SetInt(game::prefkeys::kButtonLayoutHUD, c.layoutStored);
    store.SetInt(game::prefkeys::kHealthbarHUDLayout, c.placementStored);
    BuildCanvas();
    // Hidden first, so the check that the healthbar is active passes only if SetupHUDStarter shows
    // it.
    menu->TurnOffHealthbarPlayer();
    menu->SetupHUDStarter();
    EXPECT_EQ(gameManager->buttonPosIndex, c.layoutUsed);
    // The corrected value is also written back, so the store no longer holds the one out of range.
    EXPECT_EQ(store.GetInt(game::prefkeys::kButtonLayoutHUD), c.layoutUsed);
    EXPECT_EQ(store.GetInt(game::prefkeys::kHealthbarHUDLayout), c.placementKept);
    EXPECT_TRUE(healthbar->object().activeSelf());
    // Anchor and pivot share one point: (0, 1) for placement 1 and (0.5, 0) for placement 2.
    const eng::Vec2 corner = c.placementKept == 1 ? eng::Vec2{0, 1} : eng::Vec2{0.5f, 0};
    EXPECT_EQ(healthbar->anchorMin, corner);
    EXPECT_EQ(healthbar->pivot, corner);
    // Both objects outlive scene loads, so each round removes its own and runs a frame before the
    // next builds others with the same names and tags.
    world.Destroy(canvas);
    world.Destroy(player);
    world.Frame(kFrame);
  }
}

// The slider once stored 0.5 each time its panel woke, wiping the player's choice every run.
TEST_F(PauseMenuFixture, AStoredTransparencySurvivesANewRunAndZeroStaysFaintlyVisible) {
  for (const float stored : {0.2f, 0.0f}) {
    SCOPED_TRACE(stored);
    // Stored before the canvas is built, because the danger lies in the waking: the slider still
    // holds its authored 0.5 then and must not write it over the choice.
    store.SetFloat(game::prefkeys::kButtonHUDTransparency, stored);
    BuildCanvas();
    EXPECT_FLOAT_EQ(store.GetFloat(game::prefkeys::kButtonHUDTransparency), stored);
    EXPECT_FLOAT_EQ(slider->value(), stored) << "the slider shows the choice";
    menu->SetupHUDStarter();
    // The slider's 0 to 1 maps to an alpha of 5/255 to 1. A stored 0.2 gives 55/255, about 0.22,
    // and 0 gives 5/255, about 0.02, so the buttons can still be found.
    for (const eng::ui::Image* image : buttons) EXPECT_FLOAT_EQ(image->color.a, (250 * stored + 5) / 255);
    EXPECT_GT(buttons[0]->color.a, 0.0f);
    world.Destroy(canvas);
    world.Destroy(player);
    world.Frame(kFrame);
  }
  store.DeleteKey(game::prefkeys::kButtonHUDTransparency);
  BuildCanvas();
  menu->SetupHUDStarter();
  EXPECT_FLOAT_EQ(buttons[0]->color.a, (250 * 0.5f + 5) / 255) << "nothing stored yet: the authored 0.5";
  // SetValue notifies listeners, unlike the call in BuildCanvas, so this stands for a player's
  // drag and reaches the store.
  slider->SetValue(0.8f);
  EXPECT_FLOAT_EQ(store.GetFloat(game::prefkeys::kButtonHUDTransparency), 0.8f) << "moving the slider keeps it";
}

TEST_F(PauseMenuFixture, TheVolumeSlidersShowTheStoredVolumesAndKeepAMove) {
  store.SetFloat(eng::kMusicVolumeKey, 0.3f);
  // This local panel hides the fixture's member of the same name, which stays null here because
  // BuildCanvas is not called.
  eng::Object* panel = world.CreateObject("SettingsHUD");
  panel->SetActive(false);
  auto* music = world.CreateObject("Slider-Music", panel)->AddComponent<eng::ui::Slider>();
  auto* effects = world.CreateObject("Slider-Effects", panel)->AddComponent<eng::ui::Slider>();
  auto* volumes = panel->AddComponent<game::UIAudioVolumeSettings>();
  volumes->musicSlider = music;
  volumes->effectsSlider = effects;
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(music->value(), 0.3f);
  // The test stores no effects volume, so it compares with the engine's own answer instead of a
  // fixed number.
  EXPECT_FLOAT_EQ(effects->value(), eng::EffectsVolume());
  EXPECT_FLOAT_EQ(store.GetFloat(eng::kMusicVolumeKey), 0.3f) << "opening the panel changes nothing";
  effects->SetValue(0.25f);
  EXPECT_FLOAT_EQ(store.GetFloat(eng::kEffectsVolumeKey), 0.25f);
  panel->SetActive(false);
  // The slider itself still moves; the stored 0.25 stays because the settings component stops
  // listening once its panel is inactive.
  effects->SetValue(0.75f);
  EXPECT_FLOAT_EQ(store.GetFloat(eng::kEffectsVolumeKey), 0.25f) << "a closed panel no longer listens";
}

TEST_F(PauseMenuFixture, TheItemsPanelShowsOneTilePerHudItemWithItsCountAndNeverDoublesThem) {
  BuildCanvas();
  eng::Object* hudPanel = world.CreateObject("ItemsPanel", hud);
  auto* display = hudPanel->AddComponent<game::ItemsDisplayManagerUI>();
  auto tile = [&](const char* name) { return eng::Assets().Load<eng::Template>(name); };
  for (const char* item : {"Item-Whetstone", "Item-Anvil"}) {
    display->itemsDisplay.push_back(tile((std::string("Templates/Items/Display/") + item + ".template.json").c_str()));
  }
  world.Frame(kFrame);
  // Three pickups of one item should raise the count on a single tile, not add three tiles.
  display->SpawnDisplayItemsGUI("Item-Anvil");
  display->SpawnDisplayItemsGUI("Item-Anvil");
  display->SpawnDisplayItemsGUI("Item-Anvil");
  world.Frame(kFrame);

  eng::Object* itemsPanel = world.CreateObject("ItemsPanel-PauseMenu", panel);
  itemsPanel->SetActive(false);
  auto* pauseItems = itemsPanel->AddComponent<game::PauseMenuItemsPanelGUI>();
  pauseItems->itemsDisplayManagerUI = display;
  for (const char* item : {"Item-Whetstone", "Item-Anvil"})
    pauseItems->itemsPanel.push_back(
        tile((std::string("Templates/Items/PauseMenu/") + item + ".template.json").c_str()));
  // The parent panel is still hidden by the menu, so the items only come into view when Pause
  // shows it.
  itemsPanel->SetActive(true);
  for (int opened = 0; opened < 2; ++opened) {
    menu->Pause();
    // Without this frame Resume would be ignored as part of the opening tap, and the panel would
    // never close for a second opening.
    world.Frame(kFrame);
    menu->Resume();
  }
  ASSERT_EQ(display->itemsObtained, 3);
  // The list has one entry for each of the two templates although only one tile exists, so its
  // size is not the number of tiles; those are counted in the world below.
  ASSERT_EQ(pauseItems->itemsPanelSpawned.size(), 2u);
  int tiles = 0;
  for (const auto& o : world.objects())
    if (o->name().rfind("PauseMenuItem-", 0) == 0) ++tiles;
  EXPECT_EQ(tiles, 1) << "only the Anvil was picked up, and opening twice makes no second tile";
  eng::Object* anvil = world.Find("PauseMenuItem-Anvil");
  ASSERT_NE(anvil, nullptr);
  // The pause tile takes its number from the HUD display, and the second opening must not add the
  // three pickups again.
  EXPECT_EQ(anvil->GetComponent<game::ItemsDisplayCounter>()->itemsCounter, 3);
}

}  // namespace
