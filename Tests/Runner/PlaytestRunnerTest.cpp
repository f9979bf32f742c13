// The courses played through the real executable the way a player gets
// through them: the tutorial's first wall climbed to its top, its chimney
// passed only with a wall jump, a Stage1-1 pit putting the player back, the
// Stage1-1 catapult throwing the player onto its high shelf and the chimney
// after it. Controls
// come back at 2.5 s, so the scripts start at 2.6 s.
//
// A climb starts in the air: a jump press against a wall while standing only
// hops, so the scripts tap Jump at the wall and then hold it. A wall jump is
// a slide while sliding down a wall, so the scripts let go of Jump a moment
// before.
//
// The courses are walked without their enemies (the fights have runs of
// their own), so a script stays about the ground it crosses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

struct PlayerState {
  double x = 0, y = 0;
  bool grounded = false;
  int jumpQuota = -1;
};

PlayerState Play(const std::string& name, const std::string& scene, const std::string& script,
                 const std::string& seconds) {
  auto run = runner::RunGame(name,
                             {"--scene", scene, "--set", "CharSelected=Character-Kyudo", "--seed", "1", "--seconds",
                              seconds, "--dump", "Player", "--clear-tag", "Enemies"},
                             script);
  PlayerState state;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  for (const auto& object : run.report["dump"]) {
    if (object["tag"] != "Player") continue;
    state.x = object["position"][0].get<double>();
    state.y = object["position"][1].get<double>();
    state.grounded = runner::FieldsOf(object, "CharacterController2D")["m_Grounded"].get<bool>();
    state.jumpQuota = runner::FieldsOf(object, "PlayerMovement")["jumpQuota"].get<int>();
    return state;
  }
  ADD_FAILURE() << "no player in " << run.dir;
  return state;
}

TEST(PlaytestRunner, TheTutorialsFirstWallIsClimbedToItsTop) {
  // Onto the step, over the block, to the first wall (x 37..39, top 13), in
  // the air as the wall comes so that the press against it climbs.
  const std::string climb =
      "2.6 press Right\n"
      "3.2 tap Jump\n"
      "4.75 tap Jump\n"
      "7.0 tap Jump\n"
      "7.3 press Jump\n"
      "8.0 release Right\n"
      "9.3 press Right\n"
      "9.4 release Right\n"
      "9.4 release Jump\n";
  const PlayerState top = Play("tutorial-wall", "PreparationScene", climb, "11");
  EXPECT_TRUE(top.grounded);
  EXPECT_EQ(top.jumpQuota, 1) << "a fresh character has no jump in the air: the course and its signs count on that";
  EXPECT_NEAR(top.y, 13, 0.05) << "standing on the wall's top";
  EXPECT_GT(top.x, 37);
  EXPECT_LT(top.x, 39);
}

// Over the first wall and on through the doorway into the tutorial's chimney
// (inside x 45..49): stone low on its right side (up to y 8), in the middle of
// its left side (10..13) and high on its right side again (15..19), earth
// between. A fresh character has one jump, spent here by the time it could
// help, so getting up it takes one wall jump and one air jump.
const std::string kIntoTheChimney =
    "2.6 press Right\n"
    "3.2 tap Jump\n"
    "4.75 tap Jump\n"
    "7.0 tap Jump\n"
    "7.3 press Jump\n"
    "8.0 release Right\n"
    "9.3 press Right\n"
    "9.4 release Right\n"
    "9.4 release Jump\n"
    "11.0 press Right\n"
    // Up the low stone on the right.
    "14.0 tap Jump\n"
    "14.1 press Jump\n"
    "14.15 release Right\n"
    "14.6 release Jump\n";

TEST(PlaytestRunner, TheTutorialsChimneyTakesAWallJumpAndTheCourseGoesOnToThePortalShelf) {
  const PlayerState shelf = Play("tutorial-chimney", "PreparationScene",
                                 kIntoTheChimney +
                                     // The wall jump across to the left stone, and up it.
                                     "14.7 tap Slide\n"
                                     "14.75 press Left\n"
                                     "15.3 press Jump\n"
                                     "15.7 release Jump\n"
                                     "15.7 release Left\n"
                                     // Turned away, the air jump across to the high stone, up it and over.
                                     "15.75 press Right\n"
                                     "15.8 tap Jump\n"
                                     "16.3 press Jump\n"
                                     "17.25 release Right\n"
                                     // Down past it, a slide over the gap at x 56..59, and the catapult.
                                     "20.0 press Right\n"
                                     "20.45 tap Slide\n",
                                 "26");
  EXPECT_TRUE(shelf.grounded);
  EXPECT_NEAR(shelf.y, 11, 0.05) << "on the portal's shelf (x 73..79, top 11)";
  EXPECT_GT(shelf.x, 73);
  EXPECT_LT(shelf.x, 79);
}

TEST(PlaytestRunner, WithoutAWallJumpTheTutorialsChimneyLeavesThePlayerAtItsFoot) {
  // The air jump takes the player across to the left stone; up there no jump
  // is left, and the high stone is out of reach.
  const PlayerState foot = Play("tutorial-chimney-no-wall-jump", "PreparationScene",
                                kIntoTheChimney +
                                    "14.65 press Left\n"
                                    "14.7 tap Jump\n"
                                    "15.2 press Jump\n"
                                    "15.65 release Jump\n"
                                    "15.65 release Left\n"
                                    "15.7 press Right\n"
                                    "15.75 tap Jump\n",
                                "18");
  EXPECT_TRUE(foot.grounded);
  EXPECT_NEAR(foot.y, 4, 0.05);
  EXPECT_GT(foot.x, 45);
  EXPECT_LT(foot.x, 49);
}

TEST(PlaytestRunner, FallingIntoTheFirstPitOfStage1_1PutsThePlayerBackBeforeIt) {
  // Up onto the block before the pit (x 31..36), then let the walk run out over its edge.
  const PlayerState back = Play("stage-pit", "Stage1-1",
                                "2.6 press Right\n"
                                "4.6 tap Jump\n"
                                "6.75 release Right\n",
                                "9");
  EXPECT_TRUE(back.grounded);
  EXPECT_NEAR(back.x, 29.5, 0.1) << "at the pit's return point";
  EXPECT_NEAR(back.y, 6, 0.05) << "on the block before the pit";
}

TEST(PlaytestRunner, TheStage1_1CatapultThrowsThePlayerOntoTheHighShelf) {
  // Over the climbable wall (x 60..62, top 14), then walk onto the catapult at x 76.5.
  const PlayerState landed = Play("stage-catapult", "Stage1-1", kToTheHighShelf, "18");
  EXPECT_TRUE(landed.grounded);
  EXPECT_NEAR(landed.y, 12, 0.05) << "on the shelf (x 85..105, top 12)";
  EXPECT_GT(landed.x, 86);
  EXPECT_LT(landed.x, 105);
}

TEST(PlaytestRunner, WalkingOnIntoTheSecondPitStillPutsThePlayerBack) {
  // Off the shelf and on into the pit at x 119..124 with Right still held: the
  // walk carries the player down along the pit's far face onto the trigger.
  const PlayerState after = Play("stage-pit-held", "Stage1-1", kToTheHighShelf, "24");
  EXPECT_GT(after.y, 3.5) << "back on the floor, not hanging in the pit";
  EXPECT_GT(after.x, 114);
  EXPECT_LT(after.x, 124);
}

TEST(PlaytestRunner, TheStage1_1ChimneyIsClimbedWithAWallJump) {
  // Onto the high shelf as above, off its end, over the second pit and in
  // through the doorway of the chimney (inside x 133..137, built like the
  // tutorial's), then up it as in the tutorial.
  const PlayerState past = Play("stage-chimney", "Stage1-1",
                                std::string(kToTheHighShelf) +
                                    "22.0 tap Jump\n"
                                    "25.0 tap Jump\n"
                                    "25.1 press Jump\n"
                                    "25.15 release Right\n"
                                    "25.6 release Jump\n"
                                    "25.7 tap Slide\n"
                                    "25.75 press Left\n"
                                    "26.3 press Jump\n"
                                    "26.7 release Jump\n"
                                    "26.7 release Left\n"
                                    "26.75 press Right\n"
                                    "26.8 tap Jump\n"
                                    "27.3 press Jump\n"
                                    "28.25 release Right\n",
                                "31");
  EXPECT_TRUE(past.grounded);
  EXPECT_NEAR(past.y, 4, 0.05) << "down on the floor past the chimney";
  EXPECT_GT(past.x, 139);
  EXPECT_LT(past.x, 150);
}

}  // namespace
