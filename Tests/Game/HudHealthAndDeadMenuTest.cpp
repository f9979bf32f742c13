// The HUD's health and shield bars, and the pause menu's way back to the main
// menu: the run's keys go, the run's analytics are logged once, and the menu
// scene has neither the character nor the gameplay canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/User Interface/Healthbar.hpp"
#include "Scripts/User Interface/Shieldbar.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Ten of these frames make one second, which is how the frame counts below translate into
// durations.
constexpr float kFrame = 0.1f;

class HudFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UseAnalytics();
    // Stands in for real scene loading: it records the requested name, adds no objects and reports
    // success, so a test can read which scenes were asked for and how often.
    world.SetSceneBuilder([this](eng::World&, const std::string& name, std::vector<std::shared_ptr<eng::Object>>&) {
      loadedScenes.push_back(name);
      return true;
    });

    canvas = world.CreateObject("CanvasManager");
    // The canvas and the character both outlive a scene change. Leaving for the main menu
    // therefore has to remove them explicitly, which the last checks of the menu test depend on.
    world.DontDestroyOnLoad(canvas);
    eng::Object* controller = world.CreateObject("GameManager", canvas);
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    gameManager->canvasGameplay = canvas;
    gameManager->characterSelectedName = "Character-Kyudo";
    gameManager->lastScene = "Stage1-2";
    gameManager->sceneLoadedCounter = 3;

    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    world.DontDestroyOnLoad(player);
    health = player->AddComponent<game::PlayerHealth>();
    // Only the maxima are set. The current health is filled from its maximum as the component
    // starts, which is why the first frame already shows 80 / 80.
    health->maxHealth = 80;
    health->maxShield = 20;
  }

  std::vector<std::string> loadedScenes;
  eng::Object* canvas = nullptr;
  game::GameManager* gameManager = nullptr;
  eng::Object* player = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(HudFixture, BarsFollowHealthShieldAndImmunityAndTheBadgeShowsTheEquippedSkin) {
  // The skin has to be stored before the health bar's first frame, as the badge is checked right
  // after it. The key uses the bare name Kyudo, without the Character- prefix that the selected
  // name carries.
  store.SetInt(game::prefkeys::EquippedSkinKey("Kyudo"), 2);
  auto* bar = world.CreateObject("Healthbar", canvas)->AddComponent<game::Healthbar>();
  bar->healthFill = world.CreateObject("Fill", canvas)->AddComponent<eng::ui::Image>();
  bar->headIcons = world.CreateObject("Head", canvas)->AddComponent<eng::ui::Image>();
  bar->textMesh = world.CreateObject("Text", canvas)->AddComponent<eng::ui::Text>();
  eng::Object* immune = world.CreateObject("Immune", canvas);
  bar->immuneFill = immune;
  // Each sprite carries its own index in its name, so reading kyudo2 back proves that the stored
  // index 2 picked the badge.
  for (int skin = 0; skin < 4; ++skin) {
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->frameName = "kyudo" + std::to_string(skin);
    bar->kyudoBadgeSprites.push_back(sprite);
  }
  auto* shield = world.CreateObject("Shieldbar", canvas)->AddComponent<game::Shieldbar>();
  shield->shiedlFill = world.CreateObject("ShieldFill", canvas)->AddComponent<eng::ui::Image>();
  shield->textMesh = world.CreateObject("ShieldText", canvas)->AddComponent<eng::ui::Text>();

  world.Frame(kFrame);
  ASSERT_TRUE(bar->headIcons->sprite);
  EXPECT_EQ(bar->headIcons->sprite->frameName, "kyudo2");
  EXPECT_EQ(bar->textMesh->text, "80 / 80");
  // The overlay object was created active, so this shows that the bar itself hides it while there
  // is no immunity.
  EXPECT_FALSE(immune->activeSelf());

  // Both bars are expected at a quarter, 20 / 80 and 5 / 20, and one second of immunity switches
  // the overlay on in the same frame.
  health->currentHealth = 20;
  health->currentShield = 5;
  health->ResetImmuneDuration(1);
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(bar->healthFill->fillAmount(), 0.25f);
  EXPECT_EQ(bar->textMesh->text, "20 / 80");
  EXPECT_TRUE(immune->activeSelf());
  EXPECT_FLOAT_EQ(shield->shiedlFill->fillAmount(), 0.25f);
  EXPECT_EQ(shield->textMesh->text, "5 / 20");

  // One frame of the immunity has already run, so these eleven bring it to 1.2 s. The margin over
  // one second keeps the check clear of rounding in the summed frame times.
  RunFrames(11);
  EXPECT_FALSE(immune->activeSelf());
}

TEST_F(HudFixture, TheMainMenuConfirmationEndsTheRunInTheMainMenu) {
  auto* menu = canvas->AddComponent<game::UIPauseMenu>();
  menu->mainMenuConfirmation = world.CreateObject("MainMenuConfirmation", canvas);
  // These keys belong to the run and must be gone afterwards. The stored boss name also adds a
  // fifth event, which carries that name.
  store.SetInt(game::prefkeys::kKillCounterOneStage, 7);
  store.SetInt(game::prefkeys::kItemsObtained, 4);
  store.SetString(game::prefkeys::kPlayerKilledByBoss, "Boss-Jungle");
  world.Frame(kFrame);
  menu->Pause();
  EXPECT_EQ(world.time().timeScale, 0);
  menu->BackToMainMenu();
  EXPECT_TRUE(menu->mainMenuConfirmation->activeSelf()) << "asked first";
  EXPECT_TRUE(analytics.EventsThisRun().empty());

  menu->YesMainMenu();
  // If this call were acted on, the events would be logged twice and the exact list below would
  // not match. If the Pause after it were, time would stop at scale 0 and the wait before leaving
  // could not finish.
  menu->YesMainMenu();  // a second click while leaving changes nothing
  menu->Pause();        // nor does a pause (a focus loss) while leaving
  EXPECT_EQ(world.time().timeScale, 1) << "the wait runs";
  EXPECT_FALSE(menu->mainMenuConfirmation->activeSelf());
  EXPECT_FALSE(store.HasKey(game::prefkeys::kKillCounterOneStage));
  EXPECT_FALSE(store.HasKey(game::prefkeys::kItemsObtained));
  EXPECT_FALSE(store.HasKey(game::prefkeys::kPlayerKilledByBoss));
  std::vector<std::string> names;
  for (const eng::AnalyticsEvent& e : analytics.EventsThisRun()) names.push_back(e.name);
  // The order and the number of events are both fixed here. The last one still holds the boss's
  // name although its key is already deleted, so the stored values have to be read before the keys
  // are removed.
  EXPECT_EQ(names, (std::vector<std::string>{"Enemies Killed", "Items Obtained", "Last Place Player Dead",
                                             "Elapsed Game Time", "Player Killed By Boss :Boss-Jungle"}));

  // Nothing may load in the first 0.9 s, and by 1.2 s the menu must have been requested. That
  // brackets the wait at about a second without depending on the exact frame.
  RunFrames(9);
  EXPECT_TRUE(loadedScenes.empty());
  RunFrames(3);
  // Comparing the whole list also proves that the menu was requested a single time, despite the
  // second confirmation.
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
  EXPECT_EQ(world.Find("CanvasManager"), nullptr);
}

}  // namespace
