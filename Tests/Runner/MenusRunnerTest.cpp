// The story and the menus through the real executable, played with scripted
// clicks and keys as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

int TagCount(const runner::Run& run, const std::string& tag) {
  const auto& tags = run.report["objectsByTag"];
  return tags.contains(tag) ? tags[tag].get<int>() : 0;
}

// From the start: the opening, the story (skipped), the menu, a panel and back, and the
// kept objects stay single all the way.
TEST(MenusRunner, TheOpeningLeadsThroughTheStoryToTheMainMenu) {
  auto run = runner::RunGame("menus-opening", {"--seconds", "9", "--dump", "MainMenuManager"},
                             "4 click Button-Next-1\n"
                             "5.5 click Button-Skip\n"
                             "7.2 click Button-Achievements\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"Opening", "Cutscene", "MainMenu"})) << run.dir;
  EXPECT_EQ(run.report["errors"], nlohmann::json::array()) << run.dir;
  EXPECT_EQ(TagCount(run, "AudioManager"), 1);
  EXPECT_EQ(TagCount(run, "AchievementsManager"), 1);
  EXPECT_EQ(TagCount(run, "FadeInFadeOut"), 1);
  std::vector<std::string> events;
  for (const auto& e : run.report["analytics"]) events.push_back(e["name"]);
  EXPECT_NE(std::find(events.begin(), events.end(), "Player Opening Achievements Panel!"), events.end())
      << run.report["analytics"].dump();
}

TEST(MenusRunner, TheWebsiteButtonWarnsFirstAndAHeadlessRunOnlyRecordsTheAddress) {
  auto warned = runner::RunGame("menus-url-warned", {"--scene", "MainMenu", "--seconds", "2"},
                                "1.2 click Button-Website\n"
                                "1.5 click Button-Website-Close\n");
  ASSERT_EQ(warned.exitCode, 0) << warned.dir;
  EXPECT_EQ(warned.report["openedURLs"], nlohmann::json::array()) << "closing the warning opens nothing";

  auto opened = runner::RunGame("menus-url-opened", {"--scene", "MainMenu", "--seconds", "2"},
                                "1.2 click Button-Website\n"
                                "1.5 click Button-Website-Open\n");
  ASSERT_EQ(opened.exitCode, 0) << opened.dir;
  EXPECT_EQ(opened.report["openedURLs"], (nlohmann::json{"https://shardfall.example/news"})) << opened.dir;
}

TEST(MenusRunner, YesOnTheQuitConfirmationQuitsAfterTheFade) {
  auto run = runner::RunGame("menus-quit", {"--scene", "MainMenu", "--seconds", "10"},
                             "1.2 click Button-Quit\n"
                             "1.5 click Button-Quit-Yes\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  double realTime = run.report["realTime"];
  EXPECT_GT(realTime, 2.2);
  EXPECT_LT(realTime, 2.6) << "quits 0.8 s after Yes";
}

TEST(MenusRunner, TheKeyboardFindsItsWayThroughTheMenu) {
  auto run = runner::RunGame("menus-keys",
                             {"--scene", "MainMenu", "--seconds", "4", "--set-text", "Input.Device=keyboard", "--dump",
                              "Upgrade Stats Panel"},
                             "1.2 key Down\n"
                             "1.3 key Down\n"
                             "1.4 key Left\n"
                             "1.5 key Return\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  auto panels = runner::Dumped(run.report, "Upgrade Stats Panel");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels[0]["active"].get<bool>()) << panels[0].dump();
}

}  // namespace
