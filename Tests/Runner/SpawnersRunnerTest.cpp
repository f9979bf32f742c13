// Falling crystals in a real run of "Stage1-1" (its own enemies cleared): one
// dropped beside the character lands and releases enemies from the Jungle's
// pool with its count over it; a second one, still falling, marks the ground
// where it will land. The screenshot shows both.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "RunnerSupport.hpp"

namespace {

TEST(SpawnersRunner, AFallingCrystalMarksWhereItLandsAndALandedOneReleasesAndCounts) {
  runner::Scratch scratch("crystal");
  const std::string shot = scratch.File("crystal.png");
  auto run = runner::RunGame(scratch,
                             {"--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--set", "Difficulty=2",
                              "--seconds", "7.95", "--clear-tag", "Enemies", "--dump", "Crystal-Spawner(Clone)",
                              "--dump", "CrystalLandingMarker(Clone)", "--dump", "Enemies", "--screenshot", shot},
                             "2.5 spawn Crystal-Spawner 9.8 9\n"
                             "7.5 spawn Crystal-Spawner 7.3 12\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();

  const auto crystals = runner::Dumped(run.report, "Crystal-Spawner(Clone)");
  ASSERT_EQ(crystals.size(), 2u);
  const auto landed = runner::FieldsOf(crystals[0], "EnemySpawner");
  EXPECT_TRUE(landed["collideGround"].get<bool>());
  EXPECT_EQ(landed["maxEnemies"], 4);    // minute 0
  EXPECT_EQ(landed["enemiesAlive"], 2);  // the first at landing, the next 3 s later
  EXPECT_EQ(runner::Dumped(run.report, "Enemies").size(), 2u);

  const auto falling = runner::FieldsOf(crystals[1], "EnemySpawner");
  EXPECT_FALSE(falling["collideGround"].get<bool>());
  const auto marks = runner::Dumped(run.report, "CrystalLandingMarker(Clone)");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(marks[0]["position"][0].get<float>(), 7.3f, 0.05f);
  EXPECT_LT(marks[0]["position"][1].get<float>(), crystals[1]["position"][1].get<float>() - 1);
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace

namespace {

// Outside the nine stages a crystal releases nothing and shatters once it has
// counted its releases: the crystal pieces hop beside the character, and
// walking into them counts crystals.
TEST(SpawnersRunner, OutsideTheStagesACrystalShattersIntoPiecesThatArePickedUp) {
  auto run =
      runner::RunGame("crystal-pieces",
                      {"--scene", "PreparationScene", "--set", "CharSelected=Character-Kyudo", "--set", "Difficulty=1",
                       "--seconds", "15", "--dump", "Crystal-Pieces", "--dump", "Crystal-Spawner(Clone)"},
                      "3 spawn Crystal-Spawner\n"
                      "13 press Right\n13.6 release Right\n13.6 press Left\n14.4 release Left\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_TRUE(run.report["errors"].empty()) << run.report["errors"].dump();
  EXPECT_TRUE(runner::Dumped(run.report, "Crystal-Spawner(Clone)").empty()) << "the crystal shattered and went";
  EXPECT_TRUE(runner::Dumped(run.report, "Crystal-Pieces").empty()) << "the pieces were picked up";
  EXPECT_GT(run.report["prefs"].value("Crystal-Total", 0), 0);
}

}  // namespace
