// Every scene through the real executable, and how the runner ends when the
// scene asked for cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(SHARDFALL_TEST_DATA) / ".." / ".." / "Content";

std::vector<std::string> ErrorsContaining(const runner::Run& run, const std::string& text) {
  std::vector<std::string> out;
  for (const auto& e : run.report["errors"])
    if (e.get<std::string>().find(text) != std::string::npos) out.push_back(e.get<std::string>());
  return out;
}

// A call of an operation that no component answers is an error, unless a later piece
// is listed as answering it: no scene may make one.
TEST(SceneRunner, NoSceneCallsAnOperationThatNobodyAnswers) {
  std::vector<std::string> scenes;
  for (const auto& entry : fs::directory_iterator(kContent / "Scenes")) {
    std::string file = entry.path().filename().string();
    const std::string suffix = ".scene.json";
    if (file.size() > suffix.size() && file.ends_with(suffix))
      scenes.push_back(file.substr(0, file.size() - suffix.size()));
  }
  std::sort(scenes.begin(), scenes.end());
  ASSERT_GE(scenes.size(), 10u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    auto run = runner::RunGame(
        "every-scene", {"--scene", scene, "--seconds", "3", "--seed", "5", "--set", "CharSelected=Character-Kyudo"});
    EXPECT_EQ(run.exitCode, 0) << run.dir;
    ASSERT_TRUE(run.report.is_object()) << run.dir;
    EXPECT_EQ(ErrorsContaining(run, "no component answers it"), std::vector<std::string>{});
  }
}

TEST(SceneRunner, StageOnAFreshStoreSaysThatNoCharacterIsSelected) {
  auto run = runner::RunGame("no-character", {"--scene", "Stage1-1", "--frames", "5"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ErrorsContaining(run, "no character is selected").size(), 1u) << run.report["errors"].dump();

  auto unknown =
      runner::RunGame("unknown-character", {"--scene", "Stage1-1", "--frames", "5", "--set", "CharSelected=Nobody"});
  EXPECT_EQ(ErrorsContaining(unknown, "'Nobody', which is none of the characters").size(), 1u)
      << unknown.report["errors"].dump();
}

// A content folder like the game's in `scratch`, but with one scene that refuses to load.
std::string ContentWithBrokenScene(const runner::Scratch& scratch, const std::string& brokenScene) {
  fs::path root = scratch.File("Content");
  fs::create_directories(root / "Scenes");
  for (const auto& entry : fs::directory_iterator(kContent)) {
    if (entry.path().filename() == "Scenes") continue;
    fs::create_directory_symlink(fs::canonical(entry.path()), root / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(kContent / "Scenes"))
    if (entry.path().filename() != brokenScene + ".scene.json")
      fs::create_symlink(fs::canonical(entry.path()), root / "Scenes" / entry.path().filename());
  std::ofstream(root / "Scenes" / (brokenScene + ".scene.json")) << "[{\"name\": \"Broken\", \"components\": [";
  return root.string();
}

TEST(SceneRunner, RequestedSceneThatRefusesToLoadEndsTheRunWithStatus3) {
  runner::Scratch scratch("refused");
  std::string content = ContentWithBrokenScene(scratch, "Stage1-1");
  auto run = runner::RunGame(scratch, {"--content", content, "--scene", "Stage1-1", "--frames", "30", "--set",
                                       "CharSelected=Character-Kyudo"});
  EXPECT_EQ(run.exitCode, 3) << run.dir;
  EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"Stage-Blue Portal First"}));
  EXPECT_EQ(ErrorsContaining(run, "'Stage1-1' was asked for on the command line and did not load").size(), 1u)
      << run.report["errors"].dump();
}

// A window whose presenting does not wait for the display (the off-screen video
// driver has no vsync) is held to the display's rate instead of spinning.
TEST(SceneRunner, WindowWithoutVsyncIsHeldToTheDisplayRate) {
  runner::Scratch scratch("frame-cap");
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=";
  cmd += runner::Quote(scratch.path());
  cmd += ' ';
  cmd += runner::Quote(SHARDFALL_EXE);
  cmd += " --scene MainMenu --seconds 1 --seed 1 --prefs ";
  cmd += runner::Quote(scratch.File("prefs.db"));
  cmd += " --report ";
  cmd += runner::Quote(scratch.File("report.json"));
  cmd += " >";
  cmd += runner::Quote(scratch.File("stderr.txt"));
  cmd += " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << scratch.path();
  std::ifstream in(scratch.File("report.json"));
  auto report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object()) << scratch.path();
  // One second at the display's rate (60 Hz unless the display says otherwise); a busy machine may show fewer.
  EXPECT_LE(report["frames"].get<int>(), 75);
  EXPECT_GE(report["frames"].get<int>(), 1);
}

}  // namespace
