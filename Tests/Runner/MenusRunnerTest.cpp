// The story and the menus through the real executable, played with scripted
// clicks and keys as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

// The report holds a number for each tag it lists, and a tag that is not listed counts as 0. A
// lost object then fails as 0 against 1 instead of stopping the test on a bad read.
int TagCount(const runner::Run& run, const std::string& tag) {
  const auto& tags = run.report["objectsByTag"];
  // The report is const here, and operator[] on a const json must not be given a missing key, so
  // contains has to come first.
  return tags.contains(tag) ? tags[tag].get<int>() : 0;
}

// From the start: the opening, the story (skipped), the menu, a panel and back, and the
// kept objects stay single all the way.
TEST(MenusRunner, TheOpeningLeadsThroughTheStoryToTheMainMenu) {
  // No --scene is given, so the run begins where the game itself does. The clicks depend on each
  // other: a late scene change would leave the next one without its button.
  auto run = runner::RunGame("menus-opening", {"--seconds", "9", "--dump", "MainMenuManager"},
                             "4 click Button-Next-1\n"
                             "5.5 click Button-Skip\n"
                             "7.2 click Button-Achievements\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // The whole list is compared, so a scene loaded twice, skipped or out of order fails as well.
  EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"Opening", "Cutscene", "MainMenu"})) << run.dir;
  EXPECT_EQ(run.report["errors"], nlohmann::json::array()) << run.dir;
  // The counts come after three scene loads: 2 would mean a scene brought a second copy along, 0
  // that the object did not outlive a change of scene.
  EXPECT_EQ(TagCount(run, "AudioManager"), 1);
  EXPECT_EQ(TagCount(run, "AchievementsManager"), 1);
  EXPECT_EQ(TagCount(run, "FadeInFadeOut"), 1);
  // Only the presence of the panel's event is checked, since the opening and the story may report
  // events of their own. It is the proof that the click at 7.2 reached the menu.
  std::vector<std::string> events;
  for (const auto& e : run.report["analytics"]) events.push_back(e["name"]);
  EXPECT_NE(std::find(events.begin(), events.end(), "Player Opening Achievements Panel!"), events.end())
      << run.report["analytics"].dump();
}

TEST(MenusRunner, TheWebsiteButtonWarnsFirstAndAHeadlessRunOnlyRecordsTheAddress) {
  // Both runs share the first click and differ only in the second, so the address recorded below
  // can come only from Button-Website-Open.
  auto warned = runner::RunGame("menus-url-warned", {"--scene", "MainMenu", "--seconds", "2"},
                                "1.2 click Button-Website\n"
                                "1.5 click Button-Website-Close\n");
  ASSERT_EQ(warned.exitCode, 0) << warned.dir;
  // An empty array is spelled out because a default json is null, which does not equal [].
  EXPECT_EQ(warned.report["openedURLs"], nlohmann::json::array()) << "closing the warning opens nothing";

  auto opened = runner::RunGame("menus-url-opened", {"--scene", "MainMenu", "--seconds", "2"},
                                "1.2 click Button-Website\n"
                                "1.5 click Button-Website-Open\n");
  ASSERT_EQ(opened.exitCode, 0) << opened.dir;
  // The braces make an array of one string, so an address recorded twice would fail too.
  EXPECT_EQ(opened.report["openedURLs"], (nlohmann::json{"https://shardfall.example/news"})) << opened.dir;
}

TEST(MenusRunner, YesOnTheQuitConfirmationQuitsAfterTheFade) {
  auto run = runner::RunGame("menus-quit", {"--scene", "MainMenu", "--seconds", "10"},
                             "1.2 click Button-Quit\n"
                             "1.5 click Button-Quit-Yes\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // Yes is clicked at 1.5 and 1.5 + 0.8 = 2.3, inside the bounds of 2.2 and 2.6. A quit without
  // the fade would end near 1.5, and no quit at all would run on to the 10 s limit.
  double realTime = run.report["realTime"];
  EXPECT_GT(realTime, 2.2);
  EXPECT_LT(realTime, 2.6) << "quits 0.8 s after Yes";
}

TEST(MenusRunner, TheKeyboardFindsItsWayThroughTheMenu) {
  // Return acts on whatever the three moves left selected, so a change to the menu's layout or to
  // its first selection can break this script though the keyboard still works.
  auto run = runner::RunGame(
      "menus-keys",
      {"--scene", "MainMenu", "--seconds", "4", "--set-text", "Input.Device=keyboard", "--dump", "Upgrade Stats Panel"},
      "1.2 key Down\n"
      "1.3 key Down\n"
      "1.4 key Left\n"
      "1.5 key Return\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  auto panels = runner::Dumped(run.report, "Upgrade Stats Panel");
  // This has to be an ASSERT: with no panel dumped, panels[0] below would read past the end.
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels[0]["active"].get<bool>()) << panels[0].dump();
}

}  // namespace

namespace {

// Copies the whole events in the order of the report, so a caller can check how often one was sent
// as well as its parameter and value. The result is empty when there is none.
std::vector<nlohmann::json> EventsNamed(const runner::Run& run, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& e : run.report["analytics"])
    if (e["name"] == name) out.push_back(e);
  return out;
}

// Shair on Hard, started from the selection panel: the tutorial on a fresh store, the hideout
// once a portal has been used, with the choice and the three start events.
TEST(MenusRunner, ShairOnHardStartsTheTutorialFirstAndTheHideoutOnceAPortalWasUsed) {
  // Both cases play this same script. Only the stored HasPlayed differs, so it alone decides which
  // scene comes first.
  const std::string script =
      "1.2 click Button-Play\n"
      "2.3 click Button-Previous-Character\n"
      "2.6 click Button-Hard\n"
      "2.9 click Button-Start\n";
  struct Case {
    const char* name;
    // Further arguments for the run; empty leaves the store as a new player has it.
    std::vector<std::string> extra;
    const char* firstScene;
  };
  for (const Case& c :
       {Case{"fresh", {}, "PreparationScene"}, Case{"played", {"--set", "HasPlayed=1"}, "Stage-Blue Portal First"}}) {
    // Names the case in each failure below, as both pass through the same lines. A failed ASSERT
    // leaves the whole test, so the second case does not run after a fatal failure in the first.
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--scene", "MainMenu", "--seconds", "5", "--dump", "Player"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // The case's name goes into the run's name, which keeps the two runs apart.
    auto run = runner::RunGame(std::string("menus-start-") + c.name, args, script);
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["scenesLoaded"], (nlohmann::json{"MainMenu", c.firstScene})) << run.dir;
    EXPECT_EQ(run.report["prefs"]["CharSelected"], "Character-Shair");
    // Hard is stored as 2; the tutorial test below finds Normal stored as 1.
    EXPECT_EQ(run.report["prefs"]["Difficulty"], 2);
    auto played = EventsNamed(run, "Player Play The Game");
    // Exactly one event: a start reported twice would give 2, and played[0] needs at least one.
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
  // HasPlayed=1 sends Button-Start to the hideout in the test above. It is set here to show that
  // Button-Tutorial goes to the tutorial regardless.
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

namespace {

// A component's fields in a dumped object; empty when it has none of that kind.
nlohmann::json FieldsOf(const nlohmann::json& object, const std::string& kind) {
  // The first component of the kind wins. On the empty object returned otherwise, looking up a
  // field gives null, so a comparison with a string fails plainly while get<int>() throws.
  for (const auto& c : object["components"])
    if (c["type"] == kind) return c["fields"];
  return nlohmann::json::object();
}

// What the menu sells lasts: a skin bought and equipped, and a stat level, go with the next run.
TEST(MenusRunner, ASkinAndAStatLevelBoughtInTheMenuGoWithTheNextRun) {
  // Both runs below play this walk. The long gaps follow clicks that open or leave a panel, so
  // shortening them may send a click to a button that is not there yet. Three presses of Next lead
  // from the first character to Kyudo.
  const std::string shopping =
      "1.2 click Button-Shop\n"
      "2.6 click Button-Skins-Kyudo\n"
      "3.0 click Button-Skin-Kyudo-3\n"
      "3.3 click Skin Bought Card Close\n"
      "3.5 click Button-Close-Skins-Kyudo\n"
      "3.7 click Button-Back-Shop\n"
      "5.0 click Button-UpgradeStats\n"
      "6.4 click Button-Buy-MaxHP\n"
      "6.5 click Button-Buy-MaxHP\n"  // 10 crystals left, the next level costs 40: refused
      "7.0 click Upgrade Bought Card Close\n"
      "7.2 click Button-Back-UpgradeStats\n"
      "8.6 click Button-Play\n"
      "10.0 click Button-Next-Character\n"
      "10.3 click Button-Next-Character\n"
      "10.6 click Button-Next-Character\n"
      "11.0 click Button-Start\n";
  // Gives -1 unless exactly one player was dumped, which can never pass as the greater health in
  // the last check.
  auto maxHealth = [](const runner::Run& run) {
    auto players = runner::Dumped(run.report, "Player");
    return players.size() == 1 ? FieldsOf(players[0], "PlayerHealth")["maxHealth"].get<int>() : -1;
  };
  // The purse is chosen to come out exactly: the skin takes all 800 gold, and the first level
  // takes 20 of the 30 crystals.
  auto bought = runner::RunGame("menus-bought",
                                {"--scene", "MainMenu", "--seconds", "14", "--set", "Gold-Total=800", "--set",
                                 "Crystal-Total=30", "--dump", "Player"},
                                shopping);
  ASSERT_EQ(bought.exitCode, 0) << bought.dir;
  EXPECT_EQ(bought.report["errors"], nlohmann::json::array()) << bought.dir;
  EXPECT_EQ(bought.report["scenesLoaded"], (nlohmann::json{"MainMenu", "PreparationScene"}));
  const auto& prefs = bought.report["prefs"];
  EXPECT_EQ(prefs["Kyudo3"], 3);
  EXPECT_EQ(prefs["Character-Kyudo"], 3);
  EXPECT_EQ(prefs["Gold-Total"], 0);
  // These two lines show the refusal of the second press: the level stays at 1 and the 10 crystals
  // are still there.
  EXPECT_EQ(prefs["MaxHPUp"], 1);
  EXPECT_EQ(prefs["Crystal-Total"], 10);
  auto players = runner::Dumped(bought.report, "Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]["name"], "Character-Kyudo");
  // Read from the player in the next scene, so the skin is really worn there and not merely
  // stored.
  EXPECT_EQ(FieldsOf(players[0], "Animator")["controller"], "Animations/Characters/Skins/Kyudo-Skin3.controller.json");

  // The same walk with empty pockets: nothing bought, the default skin, the base health.
  auto broke = runner::RunGame("menus-broke", {"--scene", "MainMenu", "--seconds", "14", "--dump", "Player"}, shopping);
  ASSERT_EQ(broke.exitCode, 0) << broke.dir;
  // The keys must be missing altogether, not 0: a refused purchase writes nothing.
  EXPECT_FALSE(broke.report["prefs"].contains("Kyudo3"));
  EXPECT_FALSE(broke.report["prefs"].contains("MaxHPUp"));
  auto plain = runner::Dumped(broke.report, "Player");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(FieldsOf(plain[0], "Animator")["controller"], "Animations/Characters/Kyudo.controller.json");
  // Compared with each other and not with fixed numbers, so the base health and the gain of a
  // level can be tuned without touching this test.
  EXPECT_GT(maxHealth(bought), maxHealth(broke));
}

// Two quick presses on a claimable tier, and a later visit: the reward is paid once.
TEST(MenusRunner, ClaimingAnAchievementRewardTwicePaysOnce) {
  // One scratch for both runs, so the second finds the store the first one saved. It has to
  // outlive them both.
  runner::Scratch shared("menus-claim");
  // The two claims are 0.02 s apart, little more than a frame at 60 frames a second.
  const std::string claim =
      "1.2 click Button-Achievements\n"
      "2.6 click Button-Claim-Kills50\n"
      "2.62 click Button-Claim-Kills50\n";
  auto first = runner::RunGame(shared, {"--scene", "MainMenu", "--seconds", "3", "--set", "Kills=60"}, claim);
  ASSERT_EQ(first.exitCode, 0) << first.dir;
  // One payment is 20; a second one would make it 40.
  EXPECT_EQ(first.report["prefs"]["Crystal-Total"], 20);
  EXPECT_EQ(first.report["prefs"]["KillsClaim50"], "Claimed");
  // Kills is not set again: the count and the claimed mark must come from the saved store. Two
  // more presses still leave 20.
  auto again = runner::RunGame(shared, {"--scene", "MainMenu", "--seconds", "3"}, claim);
  ASSERT_EQ(again.exitCode, 0) << again.dir;
  EXPECT_EQ(again.report["prefs"]["Crystal-Total"], 20);
  EXPECT_EQ(again.report["errors"], nlohmann::json::array()) << again.dir;
}

// An item picked up in a run is in the log at the next visit, in colour and readable.
TEST(MenusRunner, AnItemPickedUpInARunIsInTheLogNextTime) {
  // Carries the item's entry from the stage run over to the menu run.
  runner::Scratch shared("menus-log");
  auto run = runner::RunGame(
      shared,
      {"--scene", "Stage1-1", "--seconds", "5", "--set-text", "CharSelected=Character-Kyudo", "--clear-tag", "Enemies"},
      "2 spawn Templates/Items/Common/Item-LambKebab.template.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // An ASSERT, because the menu run means nothing if the item was not picked up and stored.
  ASSERT_EQ(run.report["prefs"]["Lamb Kebab"], "Item-LambKebab");
  // Whetstone was not picked up and serves as the counterpart: its entry must still be hidden
  // while the kebab's is shown.
  auto menu = runner::RunGame(shared,
                              {"--scene", "MainMenu", "--seconds", "3", "--dump", "Lamb Kebab", "--dump", "Whetstone",
                               "--dump", "Items Log Detail Title"},
                              "1.2 click Button-ItemsLogs\n2.5 click Lamb Kebab\n");
  ASSERT_EQ(menu.exitCode, 0) << menu.dir;
  auto kebab = runner::Dumped(menu.report, "Lamb Kebab");
  auto whetstone = runner::Dumped(menu.report, "Whetstone");
  auto title = runner::Dumped(menu.report, "Items Log Detail Title");
  ASSERT_TRUE(kebab.size() == 1 && whetstone.size() == 1 && title.size() == 1);
  // White leaves the picture's own colours, while opaque black below turns it into a silhouette.
  // Whole numbers match here even if the report writes 1.0, as json compares numbers by value.
  EXPECT_EQ(FieldsOf(kebab[0], "Image")["color"], (nlohmann::json{1, 1, 1, 1}));
  EXPECT_EQ(FieldsOf(whetstone[0], "Image")["color"], (nlohmann::json{0, 0, 0, 1}));
  EXPECT_EQ(FieldsOf(title[0], "Text")["text"], "Lamb Kebab");
}

}  // namespace
