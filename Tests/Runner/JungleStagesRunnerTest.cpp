// The Jungle stages played through the real executable as a fresh character
// on Normal would: one jump, no upgrades, walked from the spawn to the
// portal's arena by the route a player takes (Stage1Routes.hpp). The routes
// are walked without the enemies, which have fights of their own; a second
// run leaves the enemies to patrol and checks that each still stands on one
// of the floors it was placed on (none fallen into a pit or caught in a wall).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

struct Arrival {
  double x = 0, y = 0;
  bool grounded = false;
  int jumpQuota = -1;
};

Arrival WalkTheRoute(const std::string& scene, const std::string& route, const std::string& seconds) {
  auto run = runner::RunGame("route-" + scene,
                             {"--scene", scene, "--set", "CharSelected=Character-Kyudo", "--set", "Difficulty=1",
                              "--seconds", seconds, "--dump", "Player", "--clear-tag", "Enemies"},
                             route);
  Arrival arrival;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  EXPECT_EQ(run.report["scene"], scene) << run.dir;
  auto players = runner::Dumped(run.report, "Player");
  if (players.empty()) {
    ADD_FAILURE() << "no player in " << run.dir;
    return arrival;
  }
  arrival.x = players.front()["position"][0].get<double>();
  arrival.y = players.front()["position"][1].get<double>();
  arrival.grounded = runner::FieldsOf(players.front(), "CharacterController2D")["m_Grounded"].get<bool>();
  arrival.jumpQuota = runner::FieldsOf(players.front(), "PlayerMovement")["jumpQuota"].get<int>();
  return arrival;
}

TEST(JungleStagesRunner, AFreshCharacterClimbsStage1_2ToThePortalOnTheSummit) {
  const Arrival end = WalkTheRoute("Stage1-2", kStage1_2ToThePortal, "36");
  EXPECT_TRUE(end.grounded);
  EXPECT_EQ(end.jumpQuota, 1) << "a fresh character's one jump, refilled";
  EXPECT_NEAR(end.y, 40, 0.05) << "on the summit (top 40)";
  EXPECT_GT(end.x, 150) << "in the portal's arena (x 150..168)";
  EXPECT_LT(end.x, 168);
}

TEST(JungleStagesRunner, AFreshCharacterCrossesStage1_3ToThePortalInItsArena) {
  const Arrival end = WalkTheRoute("Stage1-3", kStage1_3ToThePortal, "40");
  EXPECT_TRUE(end.grounded);
  EXPECT_EQ(end.jumpQuota, 1);
  EXPECT_NEAR(end.y, 8, 0.05) << "on the arena's floor (top 8)";
  EXPECT_GT(end.x, 200) << "in the portal's arena (x 200..220)";
  EXPECT_LT(end.x, 220);
}

// Each stage with its enemies left to patrol for a while: every enemy is on
// its feet at one of the heights the stage has floors at.
struct StageFloors {
  const char* scene;
  std::vector<double> floors;
};

TEST(JungleStagesRunner, EveryEnemyKeepsToTheFloorsOfItsStage) {
  const std::vector<StageFloors> stages = {
      {"Stage1-1", {4, 6, 12}},
      {"Stage1-2", {4, 6, 8, 18, 25, 40}},
      {"Stage1-3", {4, 6, 8, 10, 12, 16}},
  };
  for (const StageFloors& stage : stages) {
    SCOPED_TRACE(stage.scene);
    auto run = runner::RunGame(std::string("enemies-") + stage.scene,
                               {"--scene", stage.scene, "--set", "CharSelected=Character-Kyudo", "--set",
                                "Difficulty=1", "--seconds", "25", "--dump", "Enemies"});
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
    const auto enemies = runner::Dumped(run.report, "Enemies");
    EXPECT_GE(enemies.size(), 10u) << run.dir;
    for (const auto& enemy : enemies) {
      const double x = enemy["position"][0].get<double>(), y = enemy["position"][1].get<double>();
      SCOPED_TRACE(enemy["name"].get<std::string>() + " at " + std::to_string(x) + ", " + std::to_string(y));
      EXPECT_TRUE(runner::FieldsOf(enemy, "EnemyBehaviour")["m_Grounded"].get<bool>());
      bool onAFloor = false;
      for (double floor : stage.floors) onAFloor = onAFloor || std::fabs(y - floor) < 0.05;
      EXPECT_TRUE(onAFloor);
    }
  }
}

}  // namespace
