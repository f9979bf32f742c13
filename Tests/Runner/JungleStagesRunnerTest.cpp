// The Jungle stages played through the real executable as a fresh character
// on Normal would: one jump, no upgrades, walked from the spawn to the portal
// by the route a player takes (Stage1Routes.hpp), by Kyudo and by the slowest
// character, Rashidun, where holding Interact
// starts the boss fight and closes the arena. The routes are walked without
// the enemies, which have fights of their own; a second run leaves the
// enemies to patrol and checks that each still stands on one of the floors it
// was placed on (none fallen into a pit or caught in a wall).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

// Where the route ends, and what the portal and its arena's barrier are doing then.
struct Arrival {
  double x = 0, y = 0;
  bool grounded = false;
  int jumpQuota = -1;
  bool fightingBoss = false;
  int bossesAlive = -1;
  double portalX = 0;
  std::vector<double> blockerTops;  // where the barrier's blockers stand, lowest first
};

// A stage's route walked by a fresh character on Normal, then Interact held at the
// portal for half a second; the run ends 2.5 s after the press, the bosses out.
Arrival WalkToThePortal(const std::string& scene, const std::string& character, const std::string& route,
                        double interactAt) {
  const std::string script = route + std::to_string(interactAt) + " press Interact\n" +
                             std::to_string(interactAt + 0.5) + " release Interact\n";
  auto run = runner::RunGame("route-" + scene,
                             {"--scene", scene, "--set", "CharSelected=" + character, "--set", "Difficulty=1",
                              "--seconds", std::to_string(interactAt + 2.5), "--dump", "Player", "--dump",
                              "Crystal-Portal", "--dump", "CrystalArenaBlocker", "--clear-tag", "Enemies"},
                             script);
  Arrival arrival;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  EXPECT_EQ(run.report["scene"], scene) << run.dir;
  auto players = runner::Dumped(run.report, "Player");
  auto portals = runner::Dumped(run.report, "Crystal-Portal");
  auto blockers = runner::Dumped(run.report, "CrystalArenaBlocker");
  if (players.empty() || portals.size() != 1 || blockers.empty()) {
    ADD_FAILURE() << "no player, or not one portal and its barrier, in " << run.dir;
    return arrival;
  }
  arrival.x = players.front()["position"][0].get<double>();
  arrival.y = players.front()["position"][1].get<double>();
  arrival.grounded = runner::FieldsOf(players.front(), "CharacterController2D")["m_Grounded"].get<bool>();
  arrival.jumpQuota = runner::FieldsOf(players.front(), "PlayerMovement")["jumpQuota"].get<int>();
  const json fight = runner::FieldsOf(portals.front(), "CrystalPortalBosses");
  arrival.fightingBoss = fight["fightingBoss"].get<bool>();
  arrival.bossesAlive = fight["bossSpawnedCounter"].get<int>();
  arrival.portalX = portals.front()["position"][0].get<double>();
  for (const auto& blocker : blockers) arrival.blockerTops.push_back(blocker["position"][1].get<double>());
  std::sort(arrival.blockerTops.begin(), arrival.blockerTops.end());
  return arrival;
}

struct StageRoute {
  const char* scene;
  const char* character;
  const char* route;
  double interactAt;
  double floor;  // the arena's floor
};

TEST(JungleStagesRunner, AFreshCharacterWalksEachStageToItsPortalAndStartsTheFight) {
  // Kyudo (move speed 40) and the slowest, Rashidun (33).
  const std::vector<StageRoute> stages = {
      {"Stage1-1", "Character-Kyudo", kStage1_1ToThePortal, 34.0, 4},
      {"Stage1-2", "Character-Kyudo", kStage1_2ToThePortal, 34.4, 40},
      {"Stage1-3", "Character-Kyudo", kStage1_3ToThePortal, 38.9, 8},
      // The slowest character.
      {"Stage1-1", "Character-Rashidun", kStage1_1ToThePortalSlowest, 44.2, 4},
      {"Stage1-2", "Character-Rashidun", kStage1_2ToThePortalSlowest, 42.8, 40},
      {"Stage1-3", "Character-Rashidun", kStage1_3ToThePortalSlowest, 49.0, 8},
  };
  for (const StageRoute& stage : stages) {
    SCOPED_TRACE(std::string(stage.scene) + " as " + stage.character);
    const Arrival end = WalkToThePortal(stage.scene, stage.character, stage.route, stage.interactAt);
    EXPECT_TRUE(end.grounded);
    EXPECT_EQ(end.jumpQuota, 1) << "a fresh character's one jump, refilled";
    EXPECT_NEAR(end.y, stage.floor, 0.05) << "on the arena's floor";
    EXPECT_NEAR(end.x, end.portalX, 1.5) << "at the portal";
    EXPECT_TRUE(end.fightingBoss) << "the interaction started the fight";
    EXPECT_EQ(end.bossesAlive, 2) << "the Jungle pair, on a run's first stage";
    // The barrier: two blockers 3 high, one over the other (one alone a running jump clears).
    ASSERT_EQ(end.blockerTops.size(), 2u);
    EXPECT_NEAR(end.blockerTops[0], stage.floor, 0.05) << "the arena's barrier closed, standing on its floor";
    EXPECT_NEAR(end.blockerTops[1], stage.floor + 3, 0.05);
  }
}

TEST(JungleStagesRunner, OnceTheFightIsOnTheArenasBarrierHoldsThePlayerIn) {
  struct Case {
    const char* scene;
    const char* route;
    double interactAt;
    double barrierX;  // the arena's entrance, left of its portal
  };
  const std::vector<Case> stages = {
      {"Stage1-1", kStage1_1ToThePortal, 34.0, 155.5},
      {"Stage1-2", kStage1_2ToThePortal, 34.4, 147.5},
      {"Stage1-3", kStage1_3ToThePortal, 38.9, 206.5},
  };
  for (const Case& stage : stages) {
    SCOPED_TRACE(stage.scene);
    // Interact, then run for the entrance, jumping at it again and again.
    const double t = stage.interactAt;
    const std::string script = std::string(stage.route) + std::to_string(t) + " press Interact\n" +
                               std::to_string(t + 0.5) + " release Interact\n" + std::to_string(t + 1) +
                               " press Left\n" + std::to_string(t + 1.2) + "-" + std::to_string(t + 5) +
                               "/0.35 tap Jump\n";
    auto run =
        runner::RunGame(std::string("barrier-") + stage.scene,
                        {"--scene", stage.scene, "--set", "CharSelected=Character-Kyudo", "--set", "Difficulty=1",
                         "--seconds", std::to_string(t + 5.5), "--dump", "Player", "--clear-tag", "Enemies"},
                        script);
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    auto players = runner::Dumped(run.report, "Player");
    ASSERT_FALSE(players.empty()) << run.dir;
    EXPECT_GT(players.front()["position"][0].get<double>(), stage.barrierX + 0.5) << "still in the arena";
  }
}

// Each stage with its enemies left to patrol for a while: every enemy that
// walks is on its feet at one of the heights the stage has floors at.
struct StageFloors {
  const char* scene;
  std::vector<double> floors;
};

TEST(JungleStagesRunner, EveryEnemyKeepsToTheFloorsOfItsStage) {
  const std::vector<StageFloors> stages = {
      {"Stage1-1", {4, 6, 12}},
      {"Stage1-2", {4, 6, 8, 18, 25, 40, 40.25}},  // 40.25: the top of the merchant altar on the summit
      {"Stage1-3", {4, 6, 8, 10, 12, 14, 16}},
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
      if (runner::FieldsOf(enemy, "EnemyBehaviour").is_null()) continue;  // a vase or crystal person stands still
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
