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
  auto run = runner::RunGame(
      "menus-keys",
      {"--scene", "MainMenu", "--seconds", "4", "--set-text", "Input.Device=keyboard", "--dump", "Upgrade Stats Panel"},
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

namespace {

std::vector<nlohmann::json> EventsNamed(const runner::Run& run, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& e : run.report["analytics"])
    if (e["name"] == name) out.push_back(e);
  return out;
}

// Shair on Hard, started from the selection panel: the tutorial on a fresh store, the hideout
// once a portal has been used, with the choice and the three start events.
TEST(MenusRunner, ShairOnHardStartsTheTutorialFirstAndTheHideoutOnceAPortalWasUsed) {
  const std::string script =
      "1.2 click Button-Play\n"
      "2.3 click Button-Previous-Character\n"
      "2.6 click Button-Hard\n"
      "2.9 click Button-Start\n";
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    const char* firstScene;
  };
  for (const Case& c :
       {Case{"fresh", {}, "PreparationScene"}, Case{"played", {"--set", "HasPlayed=1"}, "Stage-Blue Portal First"}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--scene", "MainMenu", "--seconds", "5", "--dump", "Player"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto run = runner::RunGame(std::string("menus-start-") + c.name, args, script);
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"MainMenu", c.firstScene})) << run.dir;
    EXPECT_EQ(run.report["prefs"]["CharSelected"], "Character-Shair");
    EXPECT_EQ(run.report["prefs"]["Difficulty"], 2);
    auto played = EventsNamed(run, "Player Play The Game");
    ASSERT_EQ(played.size(), 1u) << run.report["analytics"].dump();
    EXPECT_EQ(played[0]["parameter"], "Character-Shair");
    EXPECT_EQ(played[0]["value"], 1);
    EXPECT_EQ(EventsNamed(run, "Character-Shair").size(), 1u);
    EXPECT_EQ(EventsNamed(run, "level_start").size(), 1u);
    auto players = runner::Dumped(run.report, "Player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["name"], "Character-Shair");
    EXPECT_EQ(run.report["errors"], nlohmann::json::array()) << run.dir;
  }
}

TEST(MenusRunner, TheTutorialButtonStartsTheTutorialAtOnce) {
  auto run = runner::RunGame("menus-tutorial", {"--scene", "MainMenu", "--seconds", "3", "--set", "HasPlayed=1"},
                             "1.2 click Button-Play\n"
                             "2.2 click Button-Next-Character\n"
                             "2.4 click Button-Tutorial\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"MainMenu", "PreparationScene"}));
  EXPECT_EQ(run.report["prefs"]["CharSelected"], "Character-Rashidun");
  EXPECT_EQ(run.report["prefs"]["Difficulty"], 1) << "opening the panel on a fresh store picks Normal";
  EXPECT_EQ(EventsNamed(run, "tutorial_begin").size(), 1u);
  auto tutorial = EventsNamed(run, "Player Play Tutorial Scene");
  ASSERT_EQ(tutorial.size(), 1u);
  EXPECT_EQ(tutorial[0]["parameter"], "Character-Rashidun");
}

}  // namespace
