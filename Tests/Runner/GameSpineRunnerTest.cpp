// A run's set-up through the real executable: the character the controller
// creates, the canvas that survives the hideout, and a name that matches no
// character.
#include <gtest/gtest.h>

#include <string>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

using runner::Dumped;
using runner::FieldsOf;

// Compares two independent records of the choice: the object that carries the Player tag at the
// end of the run, and the names the GameManager holds. A controller that noted one character but
// created another would pass one half and fail the other.
TEST(GameSpineRunner, TheRunStartSceneCreatesExactlyTheSelectedCharacter) {
  auto run =
      runner::RunGame("spine-kyudo", {"--scene", "Stage-Blue Portal First", "--set", "CharSelected=Character-Kyudo",
                                      "--frames", "30", "--dump", "Player", "--dump", "GameController"});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  const json& r = run.report;
  EXPECT_EQ(r["objectsByTag"]["Player"], 1);
  auto players = Dumped(r, "Player");
  // Stops the test on a wrong count, because the next line indexes the first entry and an empty
  // list has none.
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]["name"], "Character-Kyudo");
  auto controllers = Dumped(r, "GameController");
  ASSERT_EQ(controllers.size(), 1u);
  json gm = FieldsOf(controllers[0], "GameManager");
  // FieldsOf can give null when an object lacks the component, so this stops here and prints the
  // whole dumped object rather than comparing fields of nothing.
  ASSERT_TRUE(gm.is_object()) << controllers[0].dump(1);
  EXPECT_EQ(gm["characterSelectedName"], "Character-Kyudo");
  EXPECT_EQ(gm["sceneName"], "Stage-Blue Portal First");
  EXPECT_EQ(r["errors"], json::array());
}

TEST(GameSpineRunner, ThePlayerAndTheCanvasCarryIntoTheNextSceneWithoutASecondCharacter) {
  auto run = runner::RunGame("spine-carry", {"--scene", "Stage-Blue Portal", "--set", "CharSelected=Character-Dual",
                                             "--frames", "20", "--dump", "Player"});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  const json& r = run.report;
  EXPECT_EQ(r["scene"], "Stage-Blue Portal");
  // Both tags are counted because a repeated set-up would show up as 2 under either of them, even
  // if the character's name were still right.
  EXPECT_EQ(r["objectsByTag"]["Player"], 1);
  EXPECT_EQ(r["objectsByTag"]["GameController"], 1);
  auto players = Dumped(r, "Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]["name"], "Character-Dual");
}

TEST(GameSpineRunner, ANameThatMatchesNoCharacterRunsWithoutAPlayer) {
  auto run = runner::RunGame("spine-nobody", {"--scene", "Stage-Blue Portal First", "--set",
                                              "CharSelected=Character-Nobody", "--frames", "30"});
  // An unknown name is not fatal: the run still exits 0 and the complaint goes into the report's
  // errors.
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  // A tag that no object carries is expected to have no entry at all, so the key's absence is
  // checked rather than a count of 0.
  EXPECT_FALSE(run.report["objectsByTag"].contains("Player"));
  EXPECT_EQ(run.report["objectsByTag"]["GameController"], 1);
  // Said, and nothing else goes wrong.
  ASSERT_EQ(run.report["errors"].size(), 1u) << run.report["errors"].dump();
  EXPECT_NE(run.report["errors"][0].get<std::string>().find("'Character-Nobody', which is none of the characters"),
            std::string::npos);
}

// The interact key holds the on-screen interact control, which holds the character's interact trigger.
TEST(GameSpineRunner, HoldingInteractKeepsTheCharactersTriggerOnUntilReleased) {
  // The two runs differ only in the release at 2.9 s, so a different trigger state at the end can
  // only come from letting go. The 200 frames have to last beyond that moment.
  for (const bool released : {false, true}) {
    // After the spawn intro, which hides the HUD (and lets go of its buttons) until 2.5 s.
    const std::string script = std::string("2.7 press Interact\n") + (released ? "2.9 release Interact\n" : "");
    auto run = runner::RunGame("spine-interact",
                               {"--scene", "Stage-Blue Portal First", "--set", "CharSelected=Character-Sojutsu",
                                "--frames", "200", "--dump", "InteractTrigger"},
                               script);
    ASSERT_EQ(run.exitCode, 0) << run.dir;
    auto triggers = Dumped(run.report, "InteractTrigger");
    // Holds for the released run too, so the dump has to list the trigger even while it is
    // inactive.
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]["activeSelf"], !released);
  }
}

TEST(GameSpineRunner, TheRunStartMusicPlays) {
  auto run = runner::RunGame("spine-music",
                             {"--scene", "PreparationScene", "--set", "CharSelected=Character-Shair", "--frames", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  bool started = false;
  // Searches the whole audio log, so other sounds and their order do not matter; one entry
  // matching table, name and operation together is enough.
  for (const auto& e : run.report["audio"])
    started =
        started || (e["table"] == "AudioManager" && e["name"] == "BGM-PreparationScene" && e["operation"] == "loop");
  EXPECT_TRUE(started) << run.report["audio"].dump(1);
}

}  // namespace
