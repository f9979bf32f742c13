// The first stage fought through the real executable: walking right and
// swinging every 0.3 s for a minute kills enemies, which pays money, counts
// the kills and shows damage numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

TEST(CombatRunner, AMinuteOfWalkingRightAndSwingingKillsEnemiesAndPaysForThem) {
  const auto script = std::filesystem::temp_directory_path() / "shardfall-runner-combat-input.txt";
  std::ofstream(script) << "3 press Right\n3-63/0.3 tap Attack\n";
  auto run = runner::RunGame("combat", {"--scene", "Stage1-1", "--set", "CharSelected=Character-Falchion", "--seconds",
                                        "63", "--input", script.string(), "--dump", "GameManager", "--dump",
                                        "Player"});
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

}  // namespace
