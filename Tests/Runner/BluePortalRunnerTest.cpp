// The merchants' hideout played through the real executable, seeded so that
// Stage1-1's portal opens its blue door when rebuilt: the player wins the
// portal's fight, walks past the rebuilt crystal to the blue door and uses
// it, arriving in "Stage-Blue Portal"; there the player either rests by the
// fire (the game pauses into the end-of-run panel) or takes the way out on to
// the next biome's stages.
#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

// Seed 24 draws a blue door at Stage1-1's portal (the draw is made when the
// stage starts, before any input).
constexpr const char* kSeedWithBlueDoor = "24";

// Win the fight, then walk right past the crystal to the blue door beside it
// and use it.
const std::string kThroughTheBlueDoor =
    std::string(kWinThePortalFight) +
    "24.2 press Right\n24.85 release Right\n25 press Interact\n25.2 release Interact\n";

runner::Run PlayThroughTheDoor(const std::string& name, const std::string& inTheHideout, float seconds) {
  runner::Scratch scratch(name);
  std::vector<std::string> options = PortalFightOptions("Stage1-1");
  options.insert(options.end(),
                 {"--seed", kSeedWithBlueDoor, "--dump", "GameManager", "--dump", "Merchants-Rest Manager", "--seconds",
                  std::to_string(seconds), "--screenshot", scratch.File("end.png")});
  return runner::RunGame(scratch, options, kThroughTheBlueDoor + inTheHideout);
}

TEST(BluePortalRunner, TheBlueDoorLeadsToTheHideoutWhereRestingPausesIntoTheEndOfRun) {
  // The hideout loads about 25.5 s in and gives the controls back 2.5 s later;
  // the fire stands 4 to the spawn's right.
  auto run = PlayThroughTheDoor("blue-rest",
                                "28.3 press Right\n29 release Right\n29.2 press Interact\n29.4 release Interact\n", 32);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  const json loaded = run.report["scenesLoaded"];
  ASSERT_EQ(loaded.size(), 3u) << loaded.dump() << " " << run.dir;
  EXPECT_EQ(loaded[2], "Stage-Blue Portal");

  const auto rests = runner::Dumped(run.report, "Merchants-Rest Manager");
  ASSERT_EQ(rests.size(), 1u) << run.dir;
  EXPECT_TRUE(runner::FieldsOf(rests.front(), "BluePortalMerchantsRest")["resting"].get<bool>()) << run.dir;
  // Paused a second after the rest: game time stops while frames go on.
  EXPECT_NEAR(run.report["gameTime"].get<double>(), 30.2, 0.3) << run.dir;
}

TEST(BluePortalRunner, TheHideoutsWayOutLeadsToTheNextBiomesStages) {
  auto run = PlayThroughTheDoor("blue-out", "28.3 press Right\n33 press Interact\n33.2 release Interact\n", 35);
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  const json loaded = run.report["scenesLoaded"];
  ASSERT_EQ(loaded.size(), 4u) << loaded.dump() << " " << run.dir;
  EXPECT_EQ(loaded[2], "Stage-Blue Portal");
  // After a Jungle stage the next biome's list; its stages are Jungle ones
  // until the Desert is built.
  EXPECT_TRUE(IsJungleStage(loaded[3].get<std::string>())) << loaded.dump();
  const auto controllers = runner::Dumped(run.report, "GameManager");
  ASSERT_FALSE(controllers.empty()) << run.dir;
  EXPECT_EQ(runner::FieldsOf(controllers.front(), "GameManager")["lastScene"], "Stage1-1");
}

}  // namespace
