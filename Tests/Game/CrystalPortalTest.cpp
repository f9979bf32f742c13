// The crystal portal: what an interaction does in each of its states, the
// activation's timeline, the blue door's roll, and leaving with the run's money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Tests/Game/CrystalPortalTestFixture.hpp"

namespace {

using game::CrystalPortal;

// Takes the portal through its states: broken, in a fight, activating and rebuilt. Some tests
// reach a state by playing, with the player placed at the portal and an interaction sent; others
// set the flags or start the ActivatingPortal routine themselves and skip the fight. Times are
// checked from both sides, once just before a step is due and once just after. The blue door is
// tested both as a plain function of biome, minute and draw, and on real portal copies.
class CrystalPortalTest : public gametest::CrystalPortalFixture {};

bool IsJungleStage(const std::string& s) { return s == "Stage1-1" || s == "Stage1-2" || s == "Stage1-3"; }

TEST_F(CrystalPortalTest, AnInteractionStartsTheFightOnlyAtABrokenPortalWithNoFightOnOrWon) {
  struct Case {
    const char* name;
    bool fightOn, fightWon;
    bool startsFight;
  };
  for (const Case c : {Case{"broken, idle", false, false, true}, Case{"during the fight", true, false, false},
                       Case{"won, not yet rebuilt", false, true, false}}) {
    SCOPED_TRACE(c.name);
    Build();
    bosses->fightingBoss = c.fightOn;
    bosses->fightingBossDone = c.fightWon;
    // A won fight has already begun its activation, so both flags are set together to match the
    // state a real win leaves.
    portal->portalActivating = c.fightWon;  // the activation of a won fight has begun
    eng::ClearAudioEvents();
    StandAtPortal();
    RunFrames(2);
    Interact();
    // Longer than the bosses need to arrive after an interaction, so a fight started by mistake
    // would show up in the counts.
    RunFor(1.2f);
    EXPECT_EQ(Plays("Opening"), c.startsFight ? 1 : 0);
    EXPECT_EQ(bosses->bossesArrived, c.startsFight);
    EXPECT_EQ(bosses->bossSpawnedCounter, c.startsFight ? 2 : 0) << "the Jungle pair, early in a run";
    EXPECT_EQ(world.activeSceneName(), "Stage1-1") << "a broken portal never leads on";
    world.Clear();
    world.LoadSceneNow(scene);
  }
}

TEST_F(CrystalPortalTest, InteractingAgainDuringTheFightStartsNoSecondFight) {
  Build();
  StartFightAndAwaitBosses();
  Interact();
  // Time enough for a second pair to arrive, had the press started another fight.
  RunFor(1.5f);
  EXPECT_EQ(bosses->bossSpawnedCounter, 2);
  EXPECT_EQ(Plays("Opening"), 1);
}

TEST_F(CrystalPortalTest, ARebuiltPortalLeaves2sAfterTheInteractionEvenIfThePlayerWalksAwayAndOnlyOnce) {
  Build(/*rebuilt=*/true);
  // An odd amount that is easy to recognise in the store after leaving.
  money->moneyTotal = 321;
  StandAtPortal();
  RunFrames(2);
  Interact();  // four frames
  StandAway();
  Interact();  // pressing again elsewhere changes nothing
  // The two interactions took eight frames, so this stops about one frame short of 1.9 s after the
  // first press. The next 0.2 s carry the run past the 2 s mark.
  RunFor(2 - 9 * frameSeconds - 0.1f);
  EXPECT_EQ(world.activeSceneName(), "Stage1-1") << "not before 2 s";
  RunFor(0.2f);
  // The next stage may be Stage1-1 again, so the name alone would not prove a move. The count of
  // loaded scenes does: one from SetUp and one from leaving.
  EXPECT_TRUE(IsJungleStage(world.activeSceneName()));
  EXPECT_EQ(world.scenesLoaded().size(), 2u) << "one load for the one interaction";
  EXPECT_EQ(store.GetInt("Money-Total"), 321);
  EXPECT_EQ(store.GetInt("HasPlayed"), 1);
}

TEST_F(CrystalPortalTest, ActivationRebuildsInFiveSecondsThenBeamThenThePortalLeadsOn) {
  Build();
  // Ads are allowed first, so that finding them off afterwards is the activation's doing.
  game->AdsEnable();
  eng::ClearAudioEvents();
  // The routine is started directly here, so the flag that goes with it is set by hand.
  portal->portalActivating = true;
  portal->StartRoutine(portal->ActivatingPortal(0.3f));
  RunFrames(1);
  EXPECT_FALSE(game->canAds) << "no ad interrupts the rebuilding";
  EXPECT_TRUE(portal->cameraShaking);
  EXPECT_TRUE(portal->rebuildingParticles->activeSelf());
  EXPECT_TRUE(portal->portalParticlesRotating->activeSelf());
  EXPECT_EQ(Plays("Activating"), 1);

  // With the frame above this comes to just over 4.9 s, still short of the beam at 5 s; the next
  // 0.15 s cross it.
  RunFor(4.9f);
  EXPECT_EQ(portalObject->FindDescendant("CrystalPortalBeam(Clone)"), nullptr);
  EXPECT_FALSE(portal->crystalPortalActivated);
  RunFor(0.15f);
  eng::Object* beam = portalObject->FindDescendant("CrystalPortalBeam(Clone)");
  ASSERT_NE(beam, nullptr) << "the beam, a child of the portal";
  EXPECT_NEAR(beam->transform().position().y, kFloorY + CrystalPortal::kBeamHeight, 1e-4f);
  EXPECT_EQ(Plays("Activated"), 1);
  EXPECT_FALSE(portal->crystalPortalActivated) << "rebuilt only after dur";

  // The argument 0.3 is the wait between the beam and the rebuilt state. This takes the total to
  // about 5.4 s, past 5.3 s.
  RunFor(0.35f);
  EXPECT_TRUE(portal->crystalPortalActivated);
  EXPECT_FALSE(portal->cameraShaking);
  EXPECT_FALSE(portal->rebuildingParticles->activeSelf());
  EXPECT_TRUE(portal->portalCore->activeSelf());
  EXPECT_EQ(Objective(), "go through");
  RunFor(1);
  // rfind with position 0 tests for a prefix, so whichever frame of the idle clip is showing is
  // accepted.
  EXPECT_EQ(portal->spriteRenderer->sprite->path().rfind("Sprites/World/CrystalPortal.sheet.json#idle_forest_", 0), 0u)
      << "the rebuilding clip has played into the rebuilt crystal's glow";
}

TEST(CrystalPortalRoll, TheBlueDoorOpensByBiomeAndMinuteAtTheThresholds) {
  struct Case {
    const char* biome;
    int minutes;
    float r;
    bool opens;
  };
  // The draw must be strictly above a limit that falls with time: 0.95 early on, so 0.95 stays
  // shut and 0.951 opens, then 0.7 from minute 4 and 0.6 from minute 10. At minute 3 even a draw
  // of 1 stays shut. Snow opens at any minute, even at a draw of 0.
  const Case cases[] = {
      {"Snow", 0, 0.0f, true},     {"Snow", 3, 0.0f, true},      {"Forest", 0, 0.95f, false},
      {"Forest", 2, 0.951f, true}, {"Desert", 3, 1.0f, false},   {"Forest", 4, 0.7f, false},
      {"Forest", 4, 0.701f, true}, {"Desert", 9, 0.701f, true},  {"Forest", 9, 0.65f, false},
      {"Forest", 10, 0.6f, false}, {"Forest", 10, 0.601f, true}, {"Desert", 42, 0.61f, true},
      {"", 2, 0.96f, true},  // outside the nine stages: the Forest's odds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.biome) + " minute " + std::to_string(c.minutes) + " r " + std::to_string(c.r));
    EXPECT_EQ(CrystalPortal::BluePortalOpens(c.biome, c.minutes, c.r), c.opens);
  }
}

TEST_F(CrystalPortalTest, ASnowPortalAlwaysShowsItsSignAndOpensTheBlueDoorBesideItWhenRebuilt) {
  // Loaded before Build, so that the portal starts up in a Snow stage and takes its biome from
  // there.
  world.LoadSceneNow("Stage3-2");
  Build();
  EXPECT_EQ(portal->stageName, "Snow");
  EXPECT_TRUE(portal->bluePortalReady);
  EXPECT_TRUE(portal->crystalSignOrb->activeSelf());
  EXPECT_EQ(portal->spriteRenderer->sprite->path(), "Sprites/World/CrystalPortal.sheet.json#broken_snow");
  portal->portalActivating = true;
  portal->StartRoutine(portal->ActivatingPortal(0.3f));
  // Just past the five seconds of rebuilding, when the door appears and the sign goes out.
  RunFor(5.1f);
  eng::Object* door = world.Find("CrystalBluePortal(Clone)");
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->activeInHierarchy());
  EXPECT_NEAR(door->transform().position().x, kPortalX + CrystalPortal::kBluePortalOffset, 1e-4f);
  EXPECT_FALSE(portal->crystalSignOrb->activeSelf());
}

TEST_F(CrystalPortalTest, AtMinuteThreeOfAJungleStageNoBlueDoorOpensWhateverTheDraw) {
  BuildStage();
  timer->timerMinutesCounter = 3;
  // Every copy makes its own draw, so twenty of them make a lucky pass unlikely. Each is destroyed
  // before the next, so only one portal stands at a time.
  for (int i = 0; i < 20; ++i) {
    eng::Object* copy = Copy("Templates/World/Crystal-Portal.template.json", {kPortalX, kFloorY, 0});
    RunFrames(1);
    EXPECT_FALSE(copy->GetComponent<CrystalPortal>()->bluePortalReady);
    world.Destroy(copy);
  }
}

TEST_F(CrystalPortalTest, TheHintAndOutlineShowWhileThePlayerStandsAtThePortalButNotDuringTheFight) {
  Build();
  EXPECT_FALSE(portal->interactText->activeSelf());
  StandAtPortal();
  RunFor(0.2f);
  EXPECT_TRUE(portal->collideWithPlayer);
  EXPECT_TRUE(portal->interactText->activeSelf());
  EXPECT_TRUE(portal->crystalOutlineSpriteRenderer->enabled());
  EXPECT_EQ(portal->crystalOutlineSpriteRenderer->sprite->path(),
            "Sprites/World/CrystalPortal.sheet.json#outline_broken");
  // The player has not moved, so the hint and the outline disappear because of the fight and not
  // because of distance.
  Interact();
  RunFrames(2);
  EXPECT_FALSE(portal->interactText->activeSelf());
  EXPECT_FALSE(portal->crystalOutlineSpriteRenderer->enabled());
  EXPECT_TRUE(portal->portalParticlesRotating->activeSelf());
}

}  // namespace
