// The blue portals and the merchants' hideout: the door beside a rebuilt
// crystal portal into "Stage-Blue Portal", the way out's next stages by the
// last stage left, and the rest spot that ends the run resting (but never in
// the scene the run started in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Blue Portal/BluePortalMerchantsRest.hpp"
#include "Scripts/Blue Portal/CrystalBluePortal.hpp"
#include "Scripts/Blue Portal/MerchantTeleportNextStage.hpp"
#include "Scripts/Crystal/CrystalPortalSaveLastScene.hpp"
#include "Scripts/SceneNames.hpp"
#include "Tests/Game/CrystalPortalTestFixture.hpp"

namespace {

using game::BluePortalMerchantsRest;
using game::CrystalBluePortal;

// Sets up a stage end with portals copied from the shipped templates, stands the player on one,
// interacts, and checks scenes, HUD and pause menu at chosen moments. BuildWithDoor() and
// AddRestSpot() add to what the base fixture's Build() creates, so a test loads its scene, builds,
// places the player, waits for contact and only then calls Interact(). Delays are checked from
// both sides, once just before they end and once just after. The choice of next stages is tested
// on a bare portal without a world.
class BluePortalTest : public gametest::CrystalPortalFixture {
 protected:
  // Rest spots stand 4 to the right of this, at kPortalX - 11, so they do not share the door's
  // position.
  static constexpr float kDoorX = kPortalX - 15;

  // The stage's end with the shipped door, and the pause menu's panel the
  // rest ends on.
  CrystalBluePortal* BuildWithDoor() {
    // Comes first, because the lines below use the canvas and the pause menu.
    Build(/*rebuilt=*/true);
    deadPanel = world.CreateObject("PauseMenu", world.Find("CanvasManager"));
    pauseMenu->pauseMenu = deadPanel;
    // Starts hidden, so finding it active later means that the rest opened it.
    deadPanel->SetActive(false);
    eng::Object* door = Copy("Templates/World/CrystalBluePortal.template.json", {kDoorX, kFloorY, 0});
    // Null when the template could not be copied, which the caller has to check before using the
    // door.
    return door ? door->GetComponent<CrystalBluePortal>() : nullptr;
  }

  BluePortalMerchantsRest* AddRestSpot(float x) {
    eng::Object* spot = Copy("Templates/World/MerchantsRest.template.json", {x, kFloorY, 0});
    return spot ? spot->GetComponent<BluePortalMerchantsRest>() : nullptr;
  }

  // Null until BuildWithDoor() runs. The world owns the object.
  eng::Object* deadPanel = nullptr;
};

TEST_F(BluePortalTest, TheDoorFadesTheScreenAndLoadsTheHideoutHalfASecondLater) {
  CrystalBluePortal* door = BuildWithDoor();
  ASSERT_TRUE(door);
  PlacePlayer(kDoorX);
  // Time for the overlap to be noticed; the hint and the interaction both depend on it.
  RunFor(0.3f);
  EXPECT_TRUE(door->collideWithPlayer);
  EXPECT_TRUE(door->interractText->activeSelf());

  Interact();
  RunFor(0.3f);
  EXPECT_GT(FadeAlpha(), 0) << "the fade starts at once";
  EXPECT_EQ(world.activeSceneName(), "Stage1-1") << "not before 0.5 s";
  EXPECT_TRUE(player->GetComponent<eng::SpriteRenderer>()->enabled()) << "the door does not teleport the player out";
  // 0.6 s after the interaction in total, just past the half second.
  RunFor(0.3f);
  EXPECT_EQ(world.activeSceneName(), "Stage-Blue Portal");
  EXPECT_EQ(game->lastScene, "Stage1-1") << "the door records the stage, for the hideout's way out";
}

TEST_F(BluePortalTest, AWayOutTeleportsThePlayerOutAndLoadsAStageOfTheNextBiome) {
  Build(/*rebuilt=*/true);
  eng::Object* way = Copy("Templates/World/BluePortal-WayOut.template.json", {kDoorX, kFloorY, 0});
  ASSERT_TRUE(way);
  auto* portal = way->GetComponent<CrystalBluePortal>();
  EXPECT_TRUE(way->GetComponent<game::MerchantTeleportNextStage>());
  EXPECT_FALSE(way->GetComponent<game::CrystalPortalSaveLastScene>()) << "leaving the hideout keeps the stage left";
  ASSERT_TRUE(portal);
  EXPECT_FALSE(portal->doorToBlueArea);
  EXPECT_TRUE(portal->teleportingMerchant);
  // Set by hand, as no door was used to get here. "Stage1-2" makes the second list of stages the
  // next one.
  game->lastScene = "Stage1-2";
  PlacePlayer(kDoorX);
  RunFor(0.3f);
  EXPECT_TRUE(portal->interractText->activeSelf());
  Interact();
  RunFor(0.2f);
  EXPECT_FALSE(player->GetComponent<eng::SpriteRenderer>()->enabled()) << "teleported out";
  RunFor(0.4f);
  EXPECT_TRUE(game::scenes::IsJungleStage(world.activeSceneName()))
      << world.activeSceneName() << ": the Jungle stands in for the Desert until it exists";
}

TEST(CrystalBluePortalWayOut, TheNextStagesFollowTheLastStageLeft) {
  // Each list holds a single stage, so the returned name shows which list was chosen.
  CrystalBluePortal portal;
  portal.scene1 = {"Stage1-1"};
  portal.scene2 = {"Stage2-1"};
  portal.scene3 = {"Stage3-1"};
  struct Case {
    const char* lastScene;
    const char* next;
    bool firstVisit;
  };
  // A stage of group 1 leads to scene2, group 2 to scene3, and group 3 wraps round to scene1. Any
  // other name, the empty one included, gives scene1 too but reports a first visit: "Stage3-2" and
  // "Stage-Village-Jungle" both yield "Stage1-1", and only the flag tells them apart.
  for (const Case& c :
       {Case{"Stage1-1", "Stage2-1", false}, Case{"Stage1-2", "Stage2-1", false}, Case{"Stage1-3", "Stage2-1", false},
        Case{"Stage2-1", "Stage3-1", false}, Case{"Stage2-2", "Stage3-1", false}, Case{"Stage2-3", "Stage3-1", false},
        Case{"Stage3-1", "Stage1-1", false}, Case{"Stage3-2", "Stage1-1", false}, Case{"Stage3-3", "Stage1-1", false},
        Case{"", "Stage1-1", true}, Case{"Stage-Blue Portal", "Stage1-1", true},
        Case{"Stage-Village-Jungle", "Stage1-1", true}}) {
    SCOPED_TRACE(c.lastScene);
    // Declared anew for each case, so a true from one case cannot carry over into the next.
    bool firstVisit = false;
    EXPECT_EQ(portal.NextSceneList(c.lastScene, firstVisit), std::vector<std::string>{c.next});
    EXPECT_EQ(firstVisit, c.firstVisit);
  }
}

TEST_F(BluePortalTest, RestingHidesTheHudAndASecondLaterPausesIntoTheEndOfRunMenu) {
  // Loaded before anything is built, since a scene load destroys the objects that are not marked
  // to be kept.
  world.LoadSceneNow("Stage-Blue Portal");
  BuildWithDoor();
  // A run some scenes old, in contrast to the value 1 in the run-start test.
  game->sceneLoadedCounter = 4;
  BluePortalMerchantsRest* rest = AddRestSpot(kDoorX + 4);
  ASSERT_TRUE(rest);
  PlacePlayer(kDoorX + 4);
  RunFor(0.3f);
  EXPECT_TRUE(rest->collideWithPlayer);
  EXPECT_TRUE(rest->interractText->activeSelf());

  Interact();
  EXPECT_TRUE(rest->resting);
  EXPECT_FALSE(hud->activeSelf()) << "the HUD goes at once";
  EXPECT_FALSE(rest->interractText->activeSelf()) << "no hint once resting";
  // Still short of the full second, so the game must be running and the panel hidden. The next 0.3
  // s bring it to 1.1 s.
  RunFor(0.8f);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_FALSE(deadPanel->activeSelf());
  RunFor(0.3f);
  EXPECT_EQ(world.time().timeScale, 0);
  EXPECT_TRUE(deadPanel->activeSelf());
  EXPECT_TRUE(pauseMenu->resting) << "the resting screen";
}

// The scene counter is already 1 where a run starts, so testing it for 0 never
// held; the scene itself says whether the run started here.
class BluePortalRunStartTest : public BluePortalTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BluePortalRunStartTest, NoRunRestsInTheSceneItStartedIn) {
  world.LoadSceneNow(GetParam());
  BuildWithDoor();
  game->sceneLoadedCounter = 1;
  BluePortalMerchantsRest* rest = AddRestSpot(kDoorX + 4);
  ASSERT_TRUE(rest);
  PlacePlayer(kDoorX + 4);
  RunFor(0.3f);
  Interact();
  // Longer than the one second a real rest takes, so a delayed pause would show in the time scale
  // below.
  RunFor(1.5f);
  EXPECT_FALSE(rest->resting);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(hud->activeSelf());
}

// Each name runs the test once, with that scene loaded as the one where the run began.
INSTANTIATE_TEST_SUITE_P(RunStartScenes, BluePortalRunStartTest,
                         ::testing::Values("Stage-Blue Portal First", "PreparationScene"));

}  // namespace
