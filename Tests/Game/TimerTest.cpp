// The run timer: the clock's digits and difficulty words, minutes completing,
// the scenes where the clock stands still, the difficulty bar and the
// developer speed-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::Timer;

// A word comes at its minute (HARD at each of the first four) and stays until
// the next; from minute 15 on, the last word every minute. Rows at the edges.
TEST(TimerWords, DifficultyWordByMinute) {
  struct Case {
    int minutes;
    std::string word;  // empty: the word shown before stays
  };
  // Minute 4 is the first after the HARD run and 14 the last before the final word, so both expect
  // an empty string; 240 checks that the final word still comes hours later.
  const std::vector<Case> cases = {
      {0, "HARD"},
      {3, "HARD"},
      {4, ""},
      {6, "VERY HARD"},
      {9, "INSANE!"},
      {12, "IMPOSSIBLE!"},
      {14, ""},
      {15, "RRRRAAAAAAAAAAA!!!!!!"},
      {240, "RRRRAAAAAAAAAAA!!!!!!"},
  };
  for (const Case& c : cases) EXPECT_EQ(Timer::DifficultyWordAt(c.minutes), c.word) << "minute " << c.minutes;
}

TEST(TimerWords, ClockDigitsHaveALeadingZeroBelowTen) {
  // Two digits are a minimum, not a fixed width: 123 comes out whole, so a run of a hundred
  // minutes or more still reads correctly.
  const std::vector<std::pair<int, std::string>> cases = {{0, "00"}, {9, "09"}, {10, "10"}, {123, "123"}};
  for (const auto& [value, digits] : cases) EXPECT_EQ(Timer::ClockDigits(value), digits) << value;
}

TEST(TimerWords, StoppedScenesAndTheirWords) {
  EXPECT_EQ(Timer::StoppedSceneWord(game::scenes::kPreparationScene), "The Village");
  EXPECT_EQ(Timer::StoppedSceneWord(game::scenes::kBluePortal), "Merchants Hideout");
  EXPECT_EQ(Timer::StoppedSceneWord(game::scenes::kBluePortalFirst), "Merchants Hideout");
  // Running scenes give an empty word. "Stage-Village-Jungle" and "Stage-Snow-1" share the
  // "Stage-" beginning with the hideouts' names, so a match on that prefix alone would fail here.
  for (std::string_view running : {"Stage1-1", "Stage3-3", "Stage-Village-Jungle", "Stage-Snow-1", "MainMenu"})
    EXPECT_EQ(Timer::StoppedSceneWord(running), "") << running;
}

// Each test gets one live Timer wired to real labels, then moves it along with Enter and Frame.
// Tests write the timer's counters directly to come close to a minute's end, since 60 s at 0.02 s
// a frame would take 3000 frames.
class TimerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // Scenes here are empty: only their names matter to the clock.
    UseNamedScenes();
    Enter("Stage1-1");

    // The gameplay controller's object with its HUD labels, kept across scene loads.
    eng::Object* controller = world.CreateObject("GameManager");
    // The object stays inactive until the labels are assigned, so the Timer wakes with its text
    // and image pointers already set.
    controller->SetActive(false);
    minutes = controller->AddComponent<eng::ui::Text>();
    seconds = world.CreateObject("Seconds", controller)->AddComponent<eng::ui::Text>();
    word = world.CreateObject("Difficulty", controller)->AddComponent<eng::ui::Text>();
    fill = world.CreateObject("DifficultyFill", controller)->AddComponent<eng::ui::Image>();
    timer = controller->AddComponent<Timer>();
    timer->textMeshMinutes = minutes;
    timer->textMeshSeconds = seconds;
    timer->textDifficulty = word;
    timer->difficultyFill = fill;
    controller->SetActive(true);
    // The labels are children of this object, so keeping it also keeps the fixture's pointers
    // valid when a test enters another scene.
    world.DontDestroyOnLoad(controller);
  }

  // A failed ASSERT_TRUE returns from Enter only; the calling test carries on to its next line.
  void Enter(const std::string& scene) { ASSERT_TRUE(world.LoadSceneNow(scene)); }
  // Keys injected before a frame are pressed in it.
  void Frame(float dt = 0.02f) {
    // Input moves on only after the world has run, so a key injected between two calls is seen by
    // the next frame before BeginFrame touches it.
    world.Frame(dt);
    input.BeginFrame();
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Reads the labels rather than the counters, so the tests check what the player sees, such as
  // "00:59".
  std::string Clock() const { return minutes->text + ":" + seconds->text; }

  Timer* timer = nullptr;
  eng::ui::Text* minutes = nullptr;
  eng::ui::Text* seconds = nullptr;
  eng::ui::Text* word = nullptr;
  eng::ui::Image* fill = nullptr;
};

TEST_F(TimerTest, AMinuteCompletesOnTheFirstFramePastSixtySecondsAndSignalsForThatFrameOnly) {
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0) << "the bar starts empty";
  Frame(0.01f);
  EXPECT_EQ(timer->sceneActive, "Stage1-1");
  EXPECT_EQ(word->text, "HARD");

  // 59.98 + 0.01 = 59.99 s, still short of the minute, so the clock shows 59 and nothing is
  // signalled. The next frame's 0.02 brings it to 60.01.
  timer->timerCounterSeconds = 59.98f;
  Frame(0.01f);
  EXPECT_EQ(Clock(), "00:59");
  EXPECT_FALSE(timer->minutesIncrementing);

  Frame(0.02f);
  EXPECT_EQ(Clock(), "01:00");
  EXPECT_EQ(timer->timerMinutesCounter, 1);
  EXPECT_TRUE(timer->minutesIncrementing);

  // The flag must drop on the very next frame, or code that polls it every frame would count one
  // minute several times.
  Frame(0.02f);
  EXPECT_FALSE(timer->minutesIncrementing);
  EXPECT_EQ(timer->timerMinutesCounter, 1);
}

TEST_F(TimerTest, ClockRunsInWholeSecondsAndFillsTheBarWithPlayTime) {
  // A quarter second is exact in binary, so 39 frames sum to exactly 9.75 and the fortieth to
  // exactly 10, with no rounding that could leave the clock at 9.
  Frames(39, 0.25f);
  EXPECT_EQ(Clock(), "00:09") << "9.75 s shows as 9";
  Frame(0.25f);
  EXPECT_EQ(Clock(), "00:10");
  EXPECT_NEAR(fill->fillAmount(), 10 * Timer::kFillPerSecond, 1e-6);
}

TEST_F(TimerTest, StoppedScenesFreezeTheClockShowTheirWordAndLeavingResumesIt) {
  struct Case {
    std::string scene;
    std::string word;
  };
  const std::vector<Case> cases = {
      {"PreparationScene", "The Village"},
      {"Stage-Blue Portal", "Merchants Hideout"},
      {"Stage-Blue Portal First", "Merchants Hideout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Enter("Stage1-2");
    // Minute 2 names HARD itself, so the word returns as soon as a running scene follows the
    // stopped one. The counters are set afresh because the previous round changed them.
    timer->timerMinutesCounter = 2;
    timer->timerCounterSeconds = 30;
    Frame();
    float barBefore = fill->fillAmount();
    // Taken after one running frame, so the labels already show the new counters (02:30) and the
    // seconds stand at 30.02.
    std::string clockBefore = Clock();

    Enter(c.scene);
    // Fifty frames are one second: a clock that kept running would reach 31.02 and show 02:31.
    Frames(50);
    EXPECT_TRUE(timer->timerStop);
    EXPECT_EQ(timer->sceneActive, c.scene);
    EXPECT_EQ(word->text, c.word);
    EXPECT_EQ(Clock(), clockBefore);
    EXPECT_FLOAT_EQ(timer->timerCounterSeconds, 30.02f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), barBefore);

    Enter("Stage2-1");
    Frames(50);
    EXPECT_FALSE(timer->timerStop);
    EXPECT_EQ(word->text, "HARD");
    // 30.02 plus one second of play; the tolerance covers the rounding of fifty float additions.
    EXPECT_NEAR(timer->timerCounterSeconds, 31.02f, 1e-3);
  }
}

TEST_F(TimerTest, AMinuteCompletedJustBeforeAHideoutDoesNotSignalThroughTheStay) {
  timer->timerCounterSeconds = 59.99f;
  Frame();
  ASSERT_TRUE(timer->minutesIncrementing);

  // The scene changes while the signal is still up, so the stopped clock has to clear it as well;
  // otherwise it would stay raised for the whole stay.
  Enter("Stage-Blue Portal");
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_FALSE(timer->minutesIncrementing) << "frame " << i << " of the stay";
  }
  EXPECT_EQ(timer->timerMinutesCounter, 1);
}

TEST_F(TimerTest, AfterAHideoutTheWordStaysUntilAMinuteThatNamesOne) {
  Enter("Stage-Blue Portal");
  // Minute 7 lies between VERY HARD at 6 and INSANE! at 9, so nothing replaces the hideout's word
  // on leaving.
  timer->timerMinutesCounter = 7;
  Frame();
  EXPECT_EQ(word->text, "Merchants Hideout");

  Enter("Stage2-2");
  Frames(20);
  EXPECT_EQ(word->text, "Merchants Hideout") << "minute 7 names no word";

  timer->timerCounterSeconds = 59.99f;
  Frame();
  EXPECT_EQ(timer->timerMinutesCounter, 8);
  EXPECT_EQ(word->text, "Merchants Hideout");

  timer->timerCounterSeconds = 59.99f;
  Frame();
  EXPECT_EQ(timer->timerMinutesCounter, 9);
  EXPECT_EQ(word->text, "INSANE!");
}

TEST_F(TimerTest, DeveloperKeyMDoublesThePaceAndJumpsToFiftyFiveSecondsOnlyInDeveloperMode) {
  input.InjectKey("M");
  Frame();
  EXPECT_FLOAT_EQ(world.time().timeScale, 1);
  EXPECT_LT(timer->timerCounterSeconds, 1);

  input.SetDeveloperMode(true);
  input.InjectKey("M");
  Frame();
  EXPECT_FLOAT_EQ(world.time().timeScale, 2);
  // The new scale does not reach the frame in which the key is pressed: it adds 0.02 s, where a
  // doubled step would give 55.04.
  EXPECT_FLOAT_EQ(timer->timerCounterSeconds, 55.02f) << "55, then this frame's time";
  EXPECT_EQ(Clock(), "00:55");
}

}  // namespace
