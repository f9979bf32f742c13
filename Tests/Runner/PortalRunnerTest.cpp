// A Jungle stage's end played through the real executable, scripted and
// seeded: the player is put before the stage's crystal portal (developer key
// F7), interacts, stands in the aura and fights the bosses with the upgrades
// a long-played save would have, watches the portal rebuild, and goes
// through it into one of the portal's next stages with the run's money.
#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

constexpr const char* kPortal = "Crystal-Portal";

// Win the fight, then go through the portal.
const std::string kPortalRun = std::string(kWinThePortalFight) + "24.3 press Interact\n24.5 release Interact\n";

class PortalRunner : public ::testing::TestWithParam<const char*> {};

TEST_P(PortalRunner, TheBossFightIsWonAndThePortalLeadsOnWithTheRunsMoney) {
  const std::string stage = GetParam();
  runner::Scratch scratch("portal-" + stage);
  std::vector<std::string> common = PortalFightOptions(stage);
  common.insert(common.end(), {"--dump", "GameManager", "--dump", kPortal});

  // Before the portal fires: the stage is the run's second scene.
  std::vector<std::string> before = common;
  before.insert(before.end(), {"--seconds", "3.5"});
  auto start = runner::RunGame(scratch, before);
  ASSERT_EQ(start.exitCode, 0) << start.dir;
  auto controllers = runner::Dumped(start.report, "GameManager");
  ASSERT_FALSE(controllers.empty()) << start.dir;
  const int scenesBefore = runner::FieldsOf(controllers.front(), "GameManager")["sceneLoadedCounter"].get<int>();

  std::vector<std::string> through = common;
  through.insert(through.end(), {"--seconds", "30", "--prefs", scratch.File("through.db")});
  auto run = runner::RunGame(scratch, through, kPortalRun);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  const json loaded = run.report["scenesLoaded"];
  ASSERT_EQ(loaded.size(), 3u) << loaded.dump() << " " << run.dir;
  EXPECT_EQ(loaded[1], stage);
  EXPECT_TRUE(IsJungleStage(loaded[2].get<std::string>())) << loaded.dump();

  const json prefs = run.report["prefs"];
  EXPECT_EQ(prefs.value("HasPlayed", 0), 1) << run.dir;
  controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_FALSE(controllers.empty()) << run.dir;
  const int money = runner::FieldsOf(controllers.front(), "MoneyManager")["moneyTotal"].get<int>();
  EXPECT_GT(money, 0) << "the bosses paid";
  EXPECT_EQ(prefs.value("Money-Total", -1), money) << "the money held when the portal fired";
  EXPECT_EQ(runner::FieldsOf(controllers.front(), "GameManager")["sceneLoadedCounter"].get<int>(), scenesBefore + 1);
  EXPECT_EQ(runner::FieldsOf(controllers.front(), "GameManager")["lastScene"], stage)
      << "the stage left through a won portal is remembered for the hideout's way out";
}

INSTANTIATE_TEST_SUITE_P(JungleStages, PortalRunner, ::testing::Values("Stage1-1", "Stage1-2", "Stage1-3"),
                         [](const auto& info) { return std::string("Stage1_") + std::string(info.param).substr(7); });

// The two scenes a run starts in lead on to the Jungle: the tutorial through
// its portal, already whole, and the hideout through its blue way out; either
// way "HasPlayed" is set, so the next run starts in the hideout.
TEST(PortalRunner, TheRunStartScenesLeadOnToTheJungle) {
  struct Case {
    const char* scene;
    const char* script;
  };
  for (const Case c :
       {Case{"PreparationScene", "3 key F7\n3.3 press Interact\n3.5 release Interact\n"},
        Case{"Stage-Blue Portal First", "2.6 press Right\n7.5 press Interact\n7.7 release Interact\n"}}) {
    SCOPED_TRACE(c.scene);
    auto run = runner::RunGame(std::string("leave-") + c.scene,
                               {"--scene", c.scene, "--dev", "--set", "CharSelected=Character-Kyudo", "--seconds", "10",
                                "--dump", "GameManager"},
                               c.script);
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
    const json loaded = run.report["scenesLoaded"];
    ASSERT_EQ(loaded.size(), 2u) << loaded.dump() << " " << run.dir;
    EXPECT_TRUE(IsJungleStage(loaded[1].get<std::string>())) << loaded.dump();
    EXPECT_EQ(run.report["prefs"].value("HasPlayed", 0), 1);
  }
}

}  // namespace
