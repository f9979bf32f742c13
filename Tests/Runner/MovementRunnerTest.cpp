// The first stage played through the real executable: walking carries the
// player right with the camera behind, and a jump rises and lands with the
// jumps refilled. Controls come back once the spawn intro is over, so the
// scripts start at 3 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

using runner::FieldsOf;

struct Snapshot {
  double playerX = 0, playerY = 0, cameraX = 0;
  int jumpQuota = -1;
  bool grounded = false;
};

// A run of Stage1-1 as Kyudo for `seconds`, with the given script.
Snapshot PlayStage(const std::string& name, const std::string& script, const std::string& seconds) {
  std::vector<std::string> args = {"--scene",   "Stage1-1",   "--set",  "CharSelected=Character-Kyudo",
                                   "--seconds", seconds,      "--dump", "Player",
                                   "--dump",    "Main Camera"};
  auto run = runner::RunGame(name, args, script);
  Snapshot s;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  auto players = runner::Dumped(run.report, "Player");
  auto cameras = runner::Dumped(run.report, "Main Camera");
  if (players.empty() || cameras.empty()) {
    ADD_FAILURE() << "no player or camera in " << run.dir;
    return s;
  }
  const json* player = &players.front();
  const json* camera = &cameras.front();
  s.playerX = (*player)["position"][0].get<double>();
  s.playerY = (*player)["position"][1].get<double>();
  s.cameraX = (*camera)["position"][0].get<double>();
  s.jumpQuota = FieldsOf(*player, "PlayerMovement")["jumpQuota"].get<int>();
  s.grounded = FieldsOf(*player, "CharacterController2D")["m_Grounded"].get<bool>();
  return s;
}

TEST(MovementRunner, HoldingRightForTwoSecondsCarriesThePlayerAndTheCamera) {
  const Snapshot before = PlayStage("move-before", "", "3");
  const Snapshot after = PlayStage("move-right", "3 press Right\n5 release Right\n", "5.5");
  EXPECT_GE(after.playerX - before.playerX, 2);
  EXPECT_GT(after.cameraX, before.cameraX + 1);
  EXPECT_NEAR(after.playerY, before.playerY, 0.05);  // walked on the floor
}

TEST(MovementRunner, AJumpRisesAndLandsWithItsJumpsRefilled) {
  const Snapshot standing = PlayStage("jump-before", "", "3");
  ASSERT_TRUE(standing.grounded);
  ASSERT_GE(standing.jumpQuota, 1);
  const Snapshot rising = PlayStage("jump-rising", "3 tap Jump\n", "3.25");
  EXPECT_GT(rising.playerY, standing.playerY + 0.5);
  EXPECT_FALSE(rising.grounded);
  EXPECT_LT(rising.jumpQuota, standing.jumpQuota);
  const Snapshot landed = PlayStage("jump-landed", "3 tap Jump\n", "5");
  EXPECT_NEAR(landed.playerY, standing.playerY, 0.05);
  EXPECT_TRUE(landed.grounded);
  EXPECT_EQ(landed.jumpQuota, standing.jumpQuota);
}

}  // namespace
