// The pause, dead and commercial-break screens through the real executable:
// losing the focus pauses into the menu and a held walk does not stick, the
// main-menu confirmation leaves with the run's analytics, a death in
// "Stage1-1" opens the dead screen whose claim pays the gold once and whose
// revive takes a watched ad, and the heal button's break heals through an ad
// or crystals and refuses what the crystals do not cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

// Keeps the order of the report and any repeats; the check of the leaving events relies on both.
std::vector<std::string> EventNames(const nlohmann::json& report) {
  std::vector<std::string> names;
  for (const auto& e : report["analytics"]) names.push_back(e["name"]);
  return names;
}

// Null when no player was dumped, so callers assert on that before they read a field.
nlohmann::json Health(const runner::Run& run) {
  auto players = runner::Dumped(run.report, "Player");
  return players.empty() ? nlohmann::json() : runner::FieldsOf(players.front(), "PlayerHealth");
}

TEST(PauseMenuRunner, AFocusLossPausesIntoTheMenuAndTheMainMenuConfirmationEndsTheRun) {
  // The pause must outlast the focus coming back at 3.5 and end only with Resume at 4.5. Were the
  // focus to end it, the time stood still would be 0.5 + 1 = 1.5 s and not 2.5. The menu's clock
  // must run again after 6, or the gap would grow towards 5.5 s.
  auto run =
      runner::RunGame("pause-menu", {"--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--seconds", "9"},
                      "2 press Right\n3 app focus-lost\n3.5 app focus-gained\n4.5 click Button-Resume\n"
                      "5 tap Pause\n5.5 click Button-MainMenu\n6 click MainMenuConfirmation-Yes\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"].size(), 0u) << run.report["errors"].dump();
  // Paused from 3 to 4.5 and from 5 to 6: about 2.5 s of the 9 stood still.
  EXPECT_NEAR(run.report["realTime"].get<double>() - run.report["gameTime"].get<double>(), 2.5, 0.1);
  EXPECT_EQ(run.report["scene"], "MainMenu");
  const std::vector<std::string> names = EventNames(run.report);
  std::vector<std::string> leaving;
  // Picks out the events of leaving and drops the rest. The boss event is matched by its
  // beginning, so one with a name after the colon would be kept too and then fail below.
  for (const std::string& n : names)
    if (n == "Enemies Killed" || n == "Items Obtained" || n == "Last Place Player Dead" || n == "Elapsed Game Time" ||
        n.rfind("Player Killed By Boss :", 0) == 0)
      leaving.push_back(n);
  // Compared as a whole: each event once and in this order, with nothing after the colon as no
  // boss killed the player.
  EXPECT_EQ(leaving, (std::vector<std::string>{"Enemies Killed", "Items Obtained", "Last Place Player Dead",
                                               "Elapsed Game Time", "Player Killed By Boss :"}));
  EXPECT_FALSE(run.report["prefs"].contains("KillCounterOneStage"));
  // A tag missing from the report counts as 0, which is the result wanted here.
  EXPECT_EQ(run.report["objectsByTag"].value("Player", 0), 0) << "the run's character went with it";
}

TEST(PauseMenuRunner, ADeathOpensTheDeadScreenWhoseClaimPaysOnceAndWhoseReviveTakesAWatchedAd) {
  // Four presses of T under --dev bring the death about, and the script then waits until 7.5 for
  // the dead screen. The second claim comes before the revive, while the screen is still open.
  auto run =
      runner::RunGame("pause-dead",
                      {"--scene", "Stage1-1", "--dev", "--set", "CharSelected=Character-Kyudo", "--set",
                       "InitialMoney=1234", "--seconds", "14", "--dump", "Player"},
                      "1 key T\n1.2 key T\n1.4 key T\n1.6 key T\n7.5 click Button-ClaimGold\n8 click Button-ClaimGold\n"
                      "9 click Button-Revive\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // 10 % of 1234 is 123.4, stored as 123; a second payment would give 246.
  EXPECT_EQ(run.report["prefs"]["Gold-Total"], 123) << "1234 x 10 % once, however often the claim is pressed";
  const nlohmann::json health = Health(run);
  ASSERT_FALSE(health.is_null());
  EXPECT_EQ(health["isDead"], false) << "revived by the watched ad";
  const std::vector<std::string> names = EventNames(run.report);
  EXPECT_NE(std::find(names.begin(), names.end(), "Reviving!"), names.end());
  // Counts only rewarded ads watched to the end, so other units or results do not disturb it.
  // Exactly one means the revive took a single ad and the claims took none.
  int completed = 0;
  for (const auto& a : run.report["ads"])
    if (a["unit"] == "Rewarded_Android" && a["result"] == "completed") ++completed;
  EXPECT_EQ(completed, 1);
}

TEST(PauseMenuRunner, TheHealButtonHealsThroughAnAdOrCrystalsAndRefusesASkipBelowTwentyCrystals) {
  // The list ends with --seconds and no value, so each block must add its number before anything
  // else; another option put first would be taken as the duration.
  const std::vector<std::string> options = {"--scene", "Stage1-1",   "--dev",  "--set",  "CharSelected=Character-Kyudo",
                                            "--set",   "MaxHP=2000", "--dump", "Player", "--seconds"};
  {
    auto args = options;
    args.push_back("14");
    args.insert(args.end(), {"--set", "Crystal-Total=10"});
    // With 10 crystals both paid choices are tried first and must leave the break open, or the
    // click on Button-WatchAd would find nothing.
    auto run =
        runner::RunGame("pause-heal-ad", args,
                        "7 key T\n7.5 click Button-Heal\n8 click Button-HealCrystals\n8.2 click Button-SkipCrystals\n"
                        "8.5 click Button-WatchAd\n");
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["prefs"]["Crystal-Total"], 10) << "neither paid choice went through";
    const nlohmann::json health = Health(run);
    ASSERT_FALSE(health.is_null());
    // Compared with the reported maximum, so the check holds whatever MaxHP adds to the base
    // health.
    EXPECT_EQ(health["currentHealth"], health["maxHealth"]) << "healed by the ad";
  }
  {
    auto args = options;
    args.push_back("10");
    // The heal costs 50: 60 covers it and leaves the 10 checked below, while the 10 of the first
    // block did not. No ad is clicked here, so the crystals alone must heal.
    args.insert(args.end(), {"--set", "Crystal-Total=60"});
    auto run =
        runner::RunGame("pause-heal-crystals", args, "7 key T\n7.5 click Button-Heal\n8 click Button-HealCrystals\n");
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    EXPECT_EQ(run.report["prefs"]["Crystal-Total"], 10);
    const nlohmann::json health = Health(run);
    ASSERT_FALSE(health.is_null());
    EXPECT_EQ(health["currentHealth"], health["maxHealth"]);
  }
}

}  // namespace
