// The first stage fought through the real executable: walking right and
// swinging every 0.3 s for a minute kills enemies, which pays money, counts
// the kills and shows damage numbers; the archer holding its ground at the
// spawn and shooting clears the first group before it comes close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

TEST(CombatRunner, AMinuteOfWalkingRightAndSwingingKillsEnemiesAndPaysForThem) {
  auto run = runner::RunGame("combat",
                             {"--scene", "Stage1-1", "--set", "CharSelected=Character-Falchion", "--seed", "3",
                              "--seconds", "63", "--dump", "GameManager", "--dump", "Player"},
                             "3 press Right\n3-63/0.3 tap Attack\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;

  const json& prefs = run.report["prefs"];
  ASSERT_TRUE(prefs.contains("KillCounter")) << run.dir;
  EXPECT_GE(prefs["KillCounter"].get<int>(), 1);
  EXPECT_GE(prefs.value("KillCounterOneStage", 0), 1);
  EXPECT_GE(prefs.value("Kills", 0), 1);

  auto controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_FALSE(controllers.empty()) << run.dir;
  EXPECT_GT(runner::FieldsOf(controllers.front(), "MoneyManager")["moneyTotal"].get<int>(), 0);
}

TEST(CombatRunner, KyudoHoldingItsGroundAndShootingClearsTheFirstGroupUnhurt) {
  // Faces right, then shoots every 0.3 s without a step: the walker and the
  // archer of the first group (x 16 and 21) patrol into its arrows.
  auto run = runner::RunGame("combat-kyudo",
                             {"--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--seed", "7",
                              "--seconds", "12", "--dump", "Player", "--dump", "Enemies"},
                             "2.6 tap Right\n3-12/0.3 tap Attack\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  EXPECT_EQ(run.report["prefs"].value("KillCounterOneStage", 0), 2) << run.dir;

  auto players = runner::Dumped(run.report, "Player");
  ASSERT_FALSE(players.empty()) << run.dir;
  const json health = runner::FieldsOf(players.front(), "PlayerHealth");
  EXPECT_EQ(health["currentHealth"], health["maxHealth"]) << "never reached";
  EXPECT_LT(players.front()["position"][0].get<double>(), 7) << "shot from where it stood";
  // A corpse lies where it fell for a while, so the first group counts as cleared when
  // every enemy still standing short of x 30 is dead.
  for (const auto& enemy : runner::Dumped(run.report, "Enemies")) {
    if (enemy["position"][0].get<double>() > 30) continue;
    EXPECT_TRUE(runner::FieldsOf(enemy, "EnemyHealth")["isDead"].get<bool>())
        << enemy["name"] << " of the first group still stands";
  }
}

}  // namespace
