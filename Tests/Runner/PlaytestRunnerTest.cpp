// The courses played through the real executable the way a player gets
// through them: the tutorial's first wall climbed to its top, a Stage1-1 pit
// putting the player back, and the Stage1-1 catapult throwing the player onto
// its high shelf. Controls come back at 2.5 s, so the scripts start at 2.6 s.
//
// The scripts carry what the course asks of the hands: the rough body sticks
// to a face it is pressed against, so a climb lets go of the direction on the
// way up and presses it again as the climb runs out over the top.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

struct PlayerState {
  double x = 0, y = 0;
  bool grounded = false;
};

PlayerState Play(const std::string& name, const std::string& scene, const std::string& script,
                 const std::string& seconds) {
  const auto file = std::filesystem::temp_directory_path() / ("shardfall-runner-" + name + "-input.txt");
  std::ofstream(file) << script;
  auto run = runner::RunGame(name, {"--scene", scene, "--set", "CharSelected=Character-Kyudo", "--seed", "1",
                                    "--seconds", seconds, "--input", file.string(), "--dump", "Player"});
  PlayerState state;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  for (const auto& object : run.report["dump"]) {
    if (object["tag"] != "Player") continue;
    state.x = object["position"][0].get<double>();
    state.y = object["position"][1].get<double>();
    for (const auto& c : object["components"])
      if (c["type"] == "CharacterController2D") state.grounded = c["fields"]["m_Grounded"].get<bool>();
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
  EXPECT_NEAR(top.y, 13, 0.05) << "standing on the wall's top";
  EXPECT_GT(top.x, 37);
  EXPECT_LT(top.x, 39);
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
  const PlayerState landed = Play("stage-catapult", "Stage1-1",
                                  "2.6 press Right\n"
                                  "4.6 tap Jump\n"
                                  "11.1 tap Jump\n"
                                  "11.4 press Jump\n"
                                  "12 release Right\n"
                                  "13.6 press Right\n"
                                  "14 release Jump\n",
                                  "18");
  EXPECT_TRUE(landed.grounded);
  EXPECT_NEAR(landed.y, 12, 0.05) << "on the shelf (x 85..105, top 12)";
  EXPECT_GT(landed.x, 86);
  EXPECT_LT(landed.x, 105);
}

TEST(PlaytestRunner, WalkingOnIntoTheSecondPitStillPutsThePlayerBack) {
  // Off the shelf and on into the pit at x 119..124 with Right still held: the
  // walk presses the player against the pit's far face, where it would hang
  // above a trigger placed any deeper.
  const PlayerState after = Play("stage-pit-held", "Stage1-1",
                                 "2.6 press Right\n"
                                 "4.6 tap Jump\n"
                                 "11.1 tap Jump\n"
                                 "11.4 press Jump\n"
                                 "12 release Right\n"
                                 "13.6 press Right\n"
                                 "14 release Jump\n",
                                 "24");
  EXPECT_GT(after.y, 3.5) << "back on the floor, not hanging in the pit";
  EXPECT_GT(after.x, 114);
  EXPECT_LT(after.x, 124);
}

}  // namespace
