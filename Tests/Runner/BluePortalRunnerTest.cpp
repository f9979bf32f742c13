// The merchants' hideout played through the real executable, seeded so that
// Stage1-1's portal opens its blue door when rebuilt: the player wins the
// portal's fight, walks past the rebuilt crystal to the blue door and uses
// it, arriving in "Stage-Blue Portal"; there the player either rests by the
// fire (the game pauses into the end-of-run panel) or takes the way out on to
// the next biome's stages.
#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

// Seed 24 draws a blue door at Stage1-1's portal (the draw is made when the
// stage starts, before any input).
constexpr const char* kSeedWithBlueDoor = "24";

// Win the fight (as the portal runs do), then walk right past the crystal to
// the blue door beside it and use it.
constexpr const char* kThroughTheBlueDoor =
    "3 key F7\n"
    "3.3 press Interact\n"
    "3.5 release Interact\n"
    "5 key Backspace\n"
    "4.5-20/0.25 tap Attack\n"
    "4.6-20/1 tap Left\n"
    "5.1-20/1 tap Right\n"
    "24 key F7\n"
    "24.2 press Right\n"
    "24.85 release Right\n"
    "25 press Interact\n"
    "25.2 release Interact\n";

runner::Run PlayThroughTheDoor(const std::string& name, const std::string& inTheHideout, float seconds) {
  runner::Scratch scratch(name);
  return runner::RunGame(scratch,
                         {"--scene",
                          "Stage1-1",
                          "--dev",
                          "--seed",
                          kSeedWithBlueDoor,
                          "--set",
                          "CharSelected=Character-Falchion",
                          "--set",
                          "Difficulty=1",
                          "--set",
                          "Attack=5000",
                          "--set",
                          "MaxHP=2000",
                          "--clear-tag",
                          "Enemies",
                          "--dump",
                          "GameManager",
                          "--dump",
                          "Merchants-Rest Manager",
                          "--seconds",
                          std::to_string(seconds),
                          "--screenshot",
                          scratch.File("end.png")},
                         std::string(kThroughTheBlueDoor) + inTheHideout);
}

bool IsJungleStage(const std::string& s) { return s == "Stage1-1" || s == "Stage1-2" || s == "Stage1-3"; }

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
