// The headless runner's contract, through the real executable.
#include <gtest/gtest.h>

#include <fstream>

#include "RunnerSupport.hpp"

namespace {

TEST(Runner, PortalSceneIsEnteredThroughTheRunStartScene) {
  auto run = runner::RunGame("portal", {"--scene", "Stage1-1", "--frames", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // Only Stage1-1 is asked for, yet the start scene is loaded before it; the order in the array
  // matters.
  EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"Stage-Blue Portal First", "Stage1-1"}));
  EXPECT_EQ(run.report["scene"], "Stage1-1");
  EXPECT_EQ(run.report["frames"], 5);
}

TEST(Runner, ReportCarriesClocksPrefsAndFrameTimes) {
  auto run =
      runner::RunGame("report", {"--scene", "MainMenu", "--fps", "50", "--seconds", "2", "--set", "Jump=1", "--set",
                                 "Volume=0.5", "--set", "CharSelected=Character-Kyudo", "--set-text", "Code=12"});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  const auto& r = run.report;
  // 2 seconds at 50 frames a second make 100 frames, each advancing the clocks by 0.02 s. The
  // tolerance below covers the rounding of that sum.
  EXPECT_EQ(r["frames"], 100);
  EXPECT_NEAR(r["realTime"].get<double>(), 2.0, 1e-6);
  EXPECT_NEAR(r["gameTime"].get<double>(), 2.0, 1e-6);
  EXPECT_EQ(r["prefs"]["Jump"], 1);
  EXPECT_FLOAT_EQ(r["prefs"]["Volume"].get<float>(), 0.5f);
  EXPECT_EQ(r["prefs"]["CharSelected"], "Character-Kyudo");
  // --set stores a value that looks like a number as one, while --set-text keeps "12" as text.
  EXPECT_EQ(r["prefs"]["Code"], "12");
  for (const char* k : {"mean", "p50", "p99", "max"}) EXPECT_TRUE(r["frameMs"].contains(k)) << k;
  for (const char* k : {"objectsByTag", "analytics", "audio", "errors", "dump", "scenesLoaded"})
    EXPECT_TRUE(r.contains(k)) << k;
}

TEST(Runner, PreferencesPersistBetweenRuns) {
  auto first = runner::RunGame("persist", {"--scene", "MainMenu", "--frames", "2", "--set", "Gold-Total=120"});
  ASSERT_EQ(first.exitCode, 0);
  // Passing the first run's scratch reuses its prefs.db; passing a name would make a fresh folder
  // with an empty store.
  auto second = runner::RunGame(first.scratch, {"--scene", "MainMenu", "--frames", "2"});
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.report["prefs"]["Gold-Total"], 120);
}

TEST(Runner, BadCommandLineAndUnknownSceneFail) {
  EXPECT_EQ(runner::RunGame("badarg", {"--frames", "x"}).exitCode, 2);
  auto missing = runner::RunGame("missing", {"--scene", "No Such Scene", "--frames", "1"});
  EXPECT_EQ(missing.exitCode, 3);
  // A name that climbs out with ../ ends with the same code as an unknown scene.
  auto escape = runner::RunGame("escape", {"--scene", "../Settings/Layers", "--frames", "1"});
  EXPECT_EQ(escape.exitCode, 3);
}

TEST(Runner, HeadlessScreenshotHasTheRequestedSize) {
  runner::Scratch scratch("shot");
  auto run = runner::RunGame(
      scratch, {"--scene", "Opening", "--frames", "3", "--size", "640x360", "--screenshot", scratch.File("shot.png")});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  std::ifstream png(scratch.File("shot.png"), std::ios::binary);
  ASSERT_TRUE(png);
  // A PNG opens with an 8-byte signature, then a 4-byte length and "IHDR", so the width starts at
  // byte 16 and the height at 20.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), 24);
  // PNG numbers are big-endian: bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 360);
}

}  // namespace
