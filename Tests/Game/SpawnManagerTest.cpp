// The spawn point: counting the scene, registering itself, and the intro's
// timeline from the scene's start (placed and hidden at 0.1 s, shown at
// 1.0 s, HUD and controls back at 2.5 s, ads allowed at 6.5 s).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioClip.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/SpawnManager.hpp"
#include "Scripts/Tags.hpp"
#include "Tests/Game/GameWorldFixture.hpp"
#include "Tests/Game/SceneFlowTestSupport.hpp"

namespace {

using game::GameManager;
using game::SpawnManager;
using sceneflowtest::PauseMenuProbe;
using sceneflowtest::RunUntil;

// Checks a spawn point against the persistent pieces it acts on: the controller, the canvas with
// its HUD, and the player. BuildRun loads the scene and creates those pieces, then AddSpawnManager
// adds the point under test. That order matters because the point already changes the controller's
// scene count and name when it is added. Tests then step frames and read the results through the
// fixture's pointers and through PauseMenuProbe, which records the calls made on the pause menu.
class SpawnManagerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    sceneflowtest::RegisterProbes();
    UsePhysics();
    UseNamedScenes();
  }

  // The run's long-lived pieces as the scene finds them: the controller, the
  // canvas with the pause menu, its HUD and interact button, and the player.
  void BuildRun(const std::string& scene) {
    // A fatal assertion needs a function returning void, so BuildRun hands its objects back
    // through the fields. A failed load leaves this function only, not the test that called it.
    ASSERT_TRUE(world.LoadSceneNow(scene));
    namedSpawnPoint = world.CreateObject("SpawnPoint");
    canvas = world.CreateObject("CanvasManager");
    pauseMenu = canvas->AddComponent<PauseMenuProbe>();
    hud = world.CreateObject("HUD", canvas);
    interactButton = world.CreateObject("Button-Area-Interact", hud);
    // Starts off, so that finding it active after 2.5 s proves the intro switched it on.
    interactButton->SetActive(false);
    eng::Object* jumpButton = world.CreateObject("Button-Jump", hud);
    jumpRect = jumpButton->AddComponent<eng::ui::RectTransform>();
    auto* button = jumpButton->AddComponent<eng::ui::Button>();

    eng::Object* controllerObject = world.CreateObject("GameManager", canvas);
    controllerObject->SetTag(std::string(game::tags::kGameController));
    // The object stays inactive until its tag, button list and positions are all set, so it never
    // becomes active half configured.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<GameManager>();
    // The two lists are matched by index: this one button takes the one position on the next line,
    // which the timeline test later reads back from jumpRect as -300 and 120.
    controller->buttonsHUD = {button};
    controller->buttonRectPos1 = {{-300, 120, 0}};
    controllerObject->SetActive(true);

    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    // Far from any spawn position used here, so the timeline test can tell the moment the player
    // is moved: x is -40 before 0.1 s and 12 after it.
    player->transform().SetPosition({-40, 3, 0});
    sprite = player->AddComponent<eng::SpriteRenderer>();
    sprite->SetEnabled(false);  // as a death leaves it
    body = player->AddComponent<eng::Rigidbody2D>();
    // Nothing stands under the player, so with gravity it would drift down and the exact position
    // checks would fail.
    body->SetGravityScale(0);
    // Moving on purpose, like the disabled capsule and the raised collide flags below: each starts
    // opposite to what the intro must leave, so no check can pass by default.
    body->SetVelocity({6, -4});
    capsule = player->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetEnabled(false);
    health = player->AddComponent<game::PlayerHealth>();
    health->playerCol = capsule;
    health->collideFurnace = true;
    health->collideWeepingFig = true;
  }

  // The spawn point with its flash and its own cue table.
  SpawnManager* AddSpawnManager(const std::string& name, eng::Vec3 at, bool tutorialPoint = false) {
    eng::Object* point = world.CreateObject(name);
    // Inactive until the cue table, the flag and the flash are in place, because activating the
    // point is what sets its creation work going.
    point->SetActive(false);
    point->transform().SetPosition(at);
    effect = world.CreateObject("SpawnEffect", point);
    auto* cues = point->AddComponent<game::AudioManager>();
    game::Sounds entry;
    entry.name = SpawnManager::kSpawnCue;
    entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
    cues->sounds.push_back(entry);
    auto* spawn = point->AddComponent<SpawnManager>();
    spawn->preparationSceneSpawnPoint = tutorialPoint;
    spawn->spawnEffect = effect;
    point->SetActive(true);
    return spawn;
  }

  // Totals the recorded starts of the cue instead of asking whether it sounds now, so a repeated
  // play shows up as 2 even after the sound has ended.
  int SpawnCuePlays() const {
    int n = 0;
    for (const auto& e : eng::AudioEvents())
      n += e.cue == SpawnManager::kSpawnCue && (e.operation == "play" || e.operation == "loop");
    return n;
  }

  // The world owns the objects behind these pointers. BuildRun fills every one except effect,
  // which AddSpawnManager sets, and a second BuildRun in the same test points them at the new
  // objects.
  eng::Object* namedSpawnPoint = nullptr;
  eng::Object* canvas = nullptr;
  PauseMenuProbe* pauseMenu = nullptr;
  eng::Object* hud = nullptr;
  eng::Object* interactButton = nullptr;
  eng::ui::RectTransform* jumpRect = nullptr;
  GameManager* controller = nullptr;
  eng::Object* player = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  eng::Rigidbody2D* body = nullptr;
  eng::CapsuleCollider2D* capsule = nullptr;
  game::PlayerHealth* health = nullptr;
  eng::Object* effect = nullptr;
};

// No frame runs between adding the point and the checks, so the counting, the renaming and the
// hiding must all happen on creation.
TEST_F(SpawnManagerTest, CreationCountsTheSceneAndHidesTheFlash) {
  BuildRun("Stage1-1");
  // A stale name and a counter that is not zero show that the name is replaced while the count
  // goes on from its old value, 3 to 4.
  controller->sceneName = "Stage-Blue Portal First";
  controller->sceneLoadedCounter = 3;
  AddSpawnManager("SpawnPoint-Stage", {2, 1, 0});
  EXPECT_EQ(controller->sceneLoadedCounter, 4);
  EXPECT_EQ(controller->sceneName, "Stage1-1");
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(SpawnManagerTest, TheTutorialsOwnPointLeavesTheSpawnPointAsTheNamedObject) {
  BuildRun("PreparationScene");
  SpawnManager* spawn = AddSpawnManager("TutorialSpawn", {2, 1, 0}, /*tutorialPoint=*/true);
  world.Frame(1.0f / 60);
  EXPECT_EQ(controller->spawnPointPreparationScene.Get(), &spawn->object());
  // The flagged point takes only the tutorial slot; the plain slot goes to the separate object
  // named "SpawnPoint" that BuildRun made.
  EXPECT_EQ(controller->spawnPoint.Get(), namedSpawnPoint);
}

TEST_F(SpawnManagerTest, ElsewhereTheSpawnManagerBecomesTheSpawnPoint) {
  for (const char* scene : {"Stage1-1", "PreparationScene"}) {
    SCOPED_TRACE(scene);
    BuildRun(scene);
    // Outside the tutorial the flag means nothing; in it, an unflagged point is the plain spawn point.
    SpawnManager* spawn = AddSpawnManager("SpawnPoint-Here", {2, 1, 0}, std::string(scene) == "Stage1-1");
    world.Frame(1.0f / 60);
    EXPECT_EQ(controller->spawnPoint.Get(), &spawn->object());
    EXPECT_EQ(controller->spawnPointPreparationScene.Get(), nullptr);
    // The second pass builds the same named and tagged objects again, so the first set has to go
    // or lookups could find the wrong one.
    world.Clear();
  }
}

TEST_F(SpawnManagerTest, TheIntroRunsOnItsTimeline) {
  BuildRun("Stage1-1");
  AddSpawnManager("SpawnPoint-Stage", {12, 2, 0});
  world.Frame(1.0f / 60);  // the spawn manager starts: the intro begins now
  // Read after the frame in which the intro begins, so the offsets below count from that frame and
  // not from the scene load.
  const double start = world.time().time;
  // Each moment is bracketed: the state must still be old 0.03 s before it and new 0.03 s after
  // it.
  const double margin = 0.03;

  // At once: the body is whole again and the fade starts with no delay.
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(health->collideFurnace);
  EXPECT_FALSE(health->collideWeepingFig);
  EXPECT_TRUE(sprite->enabled());
  EXPECT_EQ(body->velocity().x, 0);
  EXPECT_EQ(body->velocity().y, 0);
  ASSERT_EQ(pauseMenu->Count("FadeIn"), 1);
  EXPECT_EQ(pauseMenu->calls[0].argument, 0);

  RunUntil(world, start + 0.1 - margin);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(player->transform().position().x, -40);

  // 0.1 s: placed, hidden, HUD away.
  RunUntil(world, start + 0.1 + margin);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(player->transform().position().x, 12);
  EXPECT_EQ(player->transform().position().y, 2);
  // The renderer was switched on at the start, so the player is hidden through the alpha alone.
  EXPECT_EQ(sprite->color.a, 0);

  // 0.6 s: the flash and its sound, the player still invisible.
  RunUntil(world, start + 0.6 - margin);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(SpawnCuePlays(), 0);
  // The next look comes just before 1.0 s, which places the flash and its cue somewhere between
  // 0.57 s and 0.97 s.
  RunUntil(world, start + 1.0 - margin);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(SpawnCuePlays(), 1);
  EXPECT_EQ(sprite->color.a, 0);

  // 1.0 s: visible.
  RunUntil(world, start + 1.0 + margin);
  EXPECT_EQ(sprite->color.r, 1);
  EXPECT_EQ(sprite->color.a, 1);

  // 2.5 s: the HUD comes back in the player's layout.
  RunUntil(world, start + 2.5 - margin);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(interactButton->activeSelf());
  EXPECT_EQ(pauseMenu->Count("SetupHUDStarter"), 0);
  RunUntil(world, start + 2.5 + margin);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(interactButton->activeSelf());
  EXPECT_FALSE(effect->activeSelf());  // no beam left standing at the spawn point
  EXPECT_EQ(pauseMenu->Count("SetupHUDStarter"), 1);
  EXPECT_EQ(jumpRect->anchoredPosition.x, -300);
  EXPECT_EQ(jumpRect->anchoredPosition.y, 120);

  // 6.5 s: ads allowed, and nothing runs twice.
  RunUntil(world, start + 6.5 - margin);
  EXPECT_FALSE(controller->canAds);
  RunUntil(world, start + 6.5 + margin);
  EXPECT_TRUE(controller->canAds);
  // Runs well past the last step, so that a second fade, HUD setup or cue would show in the
  // counts.
  RunUntil(world, start + 9);
  EXPECT_EQ(pauseMenu->Count("FadeIn"), 1);
  EXPECT_EQ(pauseMenu->Count("SetupHUDStarter"), 1);
  EXPECT_EQ(SpawnCuePlays(), 1);
}

TEST_F(SpawnManagerTest, EveryLaterSceneCountsOnceMore) {
  BuildRun("Stage-Blue Portal First");
  // The controller is a child of the canvas, so keeping the canvas also carries the scene counter
  // through the loads.
  world.DontDestroyOnLoad(canvas);
  world.DontDestroyOnLoad(player);
  AddSpawnManager("SpawnPoint", {0, 0, 0});
  world.Frame(1.0f / 60);
  EXPECT_EQ(controller->sceneLoadedCounter, 1);
  for (const char* scene : {"Stage1-1", "Stage1-2"}) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    AddSpawnManager("SpawnPoint", {5, 0, 0});
    // Three seconds take the intro past its placing at 0.1 s and the HUD's return at 2.5 s.
    RunUntil(world, world.time().time + 3);
    EXPECT_EQ(controller->sceneName, scene);
    EXPECT_EQ(player->transform().position().x, 5);
  }
  // One from the first scene plus one for each of the two loaded in the loop.
  EXPECT_EQ(controller->sceneLoadedCounter, 3);
}

}  // namespace
