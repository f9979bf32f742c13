// What a new player does by accident, played through the real executable:
// a direction held while the spawn intro still has the controls, held
// through the scene change that starts a stage, or both directions at once.
// The player is placed at 0.1 s and gets the controls back at 2.5 s.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"
#include "Stage1Routes.hpp"

namespace {

using nlohmann::json;

struct PlayerState {
  double x = 0, y = 0;
  double horizontalMove = 0;
  int jumpQuota = -1;
  bool grounded = false;
};

struct Played {
  PlayerState player;
  json report;
};

Played PlayStage(const runner::Scratch& scratch, const std::string& script, const std::string& seconds,
                 std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--scene", "Stage1-1", "--set",       "CharSelected=Character-Kyudo",
                                   "--seed",  "1",        "--seconds",   seconds,
                                   "--dump",  "Player",   "--clear-tag", "Enemies"};
  args.insert(args.end(), extra.begin(), extra.end());
  auto run = runner::RunGame(scratch, args, script);
  Played played;
  played.report = run.report;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  auto players = runner::Dumped(run.report, "Player");
  if (players.empty()) {
    ADD_FAILURE() << "no player in " << run.dir;
    return played;
  }
  const json& player = players.front();
  played.player.x = player["position"][0].get<double>();
  played.player.y = player["position"][1].get<double>();
  const json movement = runner::FieldsOf(player, "PlayerMovement");
  played.player.horizontalMove = movement["horizontalMove"].get<double>();
  played.player.jumpQuota = movement["jumpQuota"].get<int>();
  played.player.grounded = runner::FieldsOf(player, "CharacterController2D")["m_Grounded"].get<bool>();
  return played;
}

// Where the player stands once the intro has placed it.
constexpr double kSpawnX = 5.5;

TEST(FeelRunner, ADirectionHeldThroughTheSpawnIntroWalksOnceTheControlsComeBack) {
  struct Case {
    const char* what;
    const char* pressAt;
  };
  const std::vector<Case> cases = {
      {"held from before the stage loads, through the scene change", "0"},
      {"pressed before the player is placed", "0.05"},
      {"pressed while the intro hides the controls", "0.2"},
      {"pressed late in the intro", "2.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = std::string(c.pressAt) + " press Right\n";
    const PlayerState held = PlayStage(runner::Scratch(std::string("held-intro-") + c.pressAt), script, "3.5").player;
    // A second of walking is about five units; standing still runs in place at 0.
    EXPECT_GT(held.x - kSpawnX, 3) << "x " << held.x << ", horizontalMove " << held.horizontalMove;
    EXPECT_TRUE(held.grounded);
  }
}

TEST(FeelRunner, AWalkHeldIntoAStageLeavesThePlayerAtRestWhereTheIntroPlacesIt) {
  // The walk goes on in the scene it started in until the intro takes the
  // controls; the player still arrives at the spawn point standing still.
  const PlayerState placed = PlayStage(runner::Scratch("held-placed"), "0 press Right\n", "2.45").player;
  EXPECT_NEAR(placed.x, kSpawnX, 0.05);
  EXPECT_TRUE(placed.grounded);
}

TEST(FeelRunner, AJumpPressedWhileWalkingIntoAStepRisesOntoIt) {
  // Walking right from the spawn, the player presses against the face of the
  // two-unit step at x 23 (ground, not a wall: the walk goes on into it) by
  // 6 s. The jump there takes it up onto the step, where it lands with its
  // jump back.
  const std::string script = "2.6 press Right\n6 tap Jump\n6.4 release Right\n";
  const PlayerState pressed = PlayStage(runner::Scratch("step-face"), "2.6 press Right\n", "5.9").player;
  ASSERT_TRUE(pressed.grounded);
  ASSERT_NEAR(pressed.x, 22.68, 0.05) << "at the step's face";
  const PlayerState rising = PlayStage(runner::Scratch("step-jump"), script, "6.3").player;
  EXPECT_GT(rising.y, pressed.y + 1.5) << "the jump rose";
  EXPECT_EQ(rising.jumpQuota, pressed.jumpQuota - 1);
  const PlayerState landed = PlayStage(runner::Scratch("step-landed"), script, "8").player;
  EXPECT_TRUE(landed.grounded);
  EXPECT_NEAR(landed.y, pressed.y + 2, 0.05) << "on the step";
  EXPECT_EQ(landed.jumpQuota, pressed.jumpQuota);
}

TEST(FeelRunner, AJumpUnderThePlatformBesideTheChimneyDoesNotWedgeThePlayer) {
  // Over the climbable wall, onto the high shelf by the catapult, off it and
  // over the second pit, then on along the floor under the one-way platform
  // at x 128..131 (y 7..8) that stands against the chimney's wall. A jump
  // there peaks inside the platform, pressed against the wall; the player
  // falls back out of it (neither held by the wall nor hanging from the
  // platform by its head) and walks on into the chimney's doorway.
  const std::string script = std::string(kToTheHighShelf) +
                             "22.0 tap Jump\n"
                             "23.6 tap Jump\n";
  const PlayerState after = PlayStage(runner::Scratch("platform-wedge"), script, "26").player;
  EXPECT_TRUE(after.grounded);
  EXPECT_NEAR(after.y, 4, 0.05) << "back on the floor, not in the platform";
  EXPECT_GT(after.x, 133) << "inside the chimney (x 133..137)";
  EXPECT_LT(after.x, 137);
}

TEST(FeelRunner, EveryCharactersSlideRunsAsFarAsItAlwaysHas) {
  // A slide from a standstill on the spawn's floor; the distances are the
  // ones the characters' rough bodies used to brake them to.
  struct Case {
    const char* character;
    double run;
  };
  const std::vector<Case> cases = {
      {"Character-Dual", 5.1383},     {"Character-Falchion", 3.8137}, {"Character-Kyudo", 4.2353},
      {"Character-Rashidun", 2.8567}, {"Character-Shair", 3.6114},    {"Character-Sojutsu", 4.4533},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    const PlayerState slid = PlayStage(runner::Scratch(std::string("slide-") + c.character), "3 tap Slide\n", "5",
                                       {"--set", std::string("CharSelected=") + c.character})
                                 .player;
    EXPECT_NEAR(slid.x - kSpawnX, c.run, 0.005);
    EXPECT_TRUE(slid.grounded);
  }
}

TEST(FeelRunner, LeftAndRightHeldTogetherCancelAndThePlayerStands) {
  // Both ways at once stand the player still, idle and facing as it was;
  // letting go of one walks the other way again.
  struct Case {
    const char* what;
    const char* script;
    double seconds;
    double fromX;  // where it stood when both were held (the spawn, or where the walk stopped)
    bool facingRight;
    bool walking;
  };
  const std::vector<Case> cases = {
      {"pressed together", "3 press Right\n3 press Left\n", 4, kSpawnX, true, false},
      {"left added to a walk right", "3 press Right\n3.5 press Left\n", 5, 8.27, true, false},
      {"right added to a walk left", "3 press Left\n3.5 press Right\n", 5, 2.74, false, false},
      {"left let go again", "3 press Right\n3.5 press Left\n4 release Left\n", 5, 8.27, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played played = PlayStage(runner::Scratch("both-ways"), c.script, std::to_string(c.seconds));
    const json player = runner::Dumped(played.report, "Player").at(0);
    const bool facingRight = runner::FieldsOf(player, "CharacterController2D")["m_FacingRight"].get<bool>();
    EXPECT_EQ(facingRight, c.facingRight);
    if (c.walking) {
      EXPECT_GT(played.player.x, c.fromX + 3);
    } else {
      EXPECT_NEAR(played.player.x, c.fromX, 0.05);
      EXPECT_EQ(runner::FieldsOf(player, "Animator")["state"], "Idle") << "not running in place";
    }
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The last frame of a short walk, as a PNG's bytes: the same run draws the same picture.
std::string WalkPicture(const std::string& name, const std::string& device, const std::string& more) {
  const runner::Scratch scratch(name);
  const std::string shot = scratch.File("shot.png");
  std::vector<std::string> extra = {"--screenshot", shot};
  if (!device.empty()) {
    extra.push_back("--set-text");
    extra.push_back("Input.Device=" + device);
  }
  PlayStage(scratch, "2.6 press Right\n3.1 release Right\n" + more, "3.6", extra);
  const std::string bytes = ReadFile(shot);
  EXPECT_FALSE(bytes.empty()) << "no screenshot " << shot;
  return bytes;
}

TEST(FeelRunner, ScriptedInputShowsTheTouchControlsUnlessItStandsForTheKeyboard) {
  // The same walk, drawn the same, but for the on-screen controls: scripted
  // input stands for touch and keeps them, and for the keyboard hides them.
  // A touch brings them back, after which both runs draw the same picture.
  const std::string asTouch = WalkPicture("device-touch", "", "");
  const std::string asKeys = WalkPicture("device-keyboard", "keyboard", "");
  EXPECT_NE(asTouch, asKeys) << "the keyboard's run hides the buttons";
  const std::string touchThenTouch = WalkPicture("device-touch-click", "", "3.3 click Button-Area-Interact\n");
  const std::string keysThenTouch =
      WalkPicture("device-keyboard-click", "keyboard", "3.3 click Button-Area-Interact\n");
  EXPECT_EQ(touchThenTouch, keysThenTouch) << "the touch brought them back";
  EXPECT_EQ(WalkPicture("device-named-touch", "touch", ""), asTouch);
}

}  // namespace
