// Going to the background and coming back: play and sound stop with the
// focus and wait for the player's Pause; a game already paused keeps its own
// pause and only has its sound held while away.
#include <gtest/gtest.h>

#include "Engine/App/FocusPause.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"

namespace {

class FocusPauseTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::SetCurrentWorld(&world); }
  void TearDown() override {
    eng::ResumeAll();
    eng::SetCurrentWorld(nullptr);
  }
  // One frame of the app: its events, then the world's frame.
  void Frame(bool pressPause = false) {
    input.BeginFrame();
    if (pressPause) input.InjectControl(eng::Control::Pause, true);
    focus.AfterEvents(world, input);
    if (pressPause) input.InjectControl(eng::Control::Pause, false);
    world.Frame(0.02f);
  }

  eng::World world;
  eng::Input input;
  eng::FocusPause focus;
};

TEST_F(FocusPauseTest, PlayStopsWithTheFocusAndGoesOnAtItsPaceOnlyWithPause) {
  for (const float pace : {1.0f, 2.0f}) {
    SCOPED_TRACE(pace);
    world.SetTimeScale(pace);
    Frame();
    focus.FocusLost(world);
    focus.FocusLost(world);  // minimised as well: the pace to go back to is still the player's
    const double pausedAt = world.time().time;
    Frame();
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_EQ(world.time().time, pausedAt);
    EXPECT_TRUE(eng::IsAllAudioPaused());

    focus.FocusGained();
    Frame();
    EXPECT_EQ(world.time().timeScale, 0) << "coming back does not resume by itself";
    EXPECT_TRUE(eng::IsAllAudioPaused());

    Frame(/*pressPause=*/true);
    EXPECT_EQ(world.time().timeScale, pace);
    EXPECT_FALSE(eng::IsAllAudioPaused());
    EXPECT_GT(world.time().time, pausedAt);
    EXPECT_FALSE(focus.holdsPlay());
  }
}

TEST_F(FocusPauseTest, AGamePausedOnItsOwnKeepsItsPauseAndGetsItsSoundBack) {
  world.SetTimeScale(0);  // the death screen
  focus.FocusLost(world);
  EXPECT_TRUE(eng::IsAllAudioPaused());
  EXPECT_FALSE(focus.holdsPlay());
  Frame(/*pressPause=*/true);
  EXPECT_EQ(world.time().timeScale, 0) << "Pause is not the focus pause's to answer here";
  focus.FocusGained();
  EXPECT_FALSE(eng::IsAllAudioPaused());
  EXPECT_EQ(world.time().timeScale, 0);
}

// A game with a pause menu pauses itself; the engine then only holds the sound,
// and Pause is the game's again. A handler that cannot pause now leaves it to the engine.
TEST_F(FocusPauseTest, AGameThatPausesItselfTakesTheFocusPauseOver) {
  for (const bool menuOpens : {true, false}) {
    SCOPED_TRACE(menuOpens);
    world.SetTimeScale(1);
    int calls = 0;
    eng::SetFocusLossHandler([&] {
      ++calls;
      if (menuOpens) world.SetTimeScale(0);
      return menuOpens;
    });
    Frame();
    focus.FocusLost(world);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(eng::IsAllAudioPaused());
    EXPECT_EQ(focus.holdsPlay(), !menuOpens);
    focus.FocusGained();
    EXPECT_EQ(eng::IsAllAudioPaused(), !menuOpens) << "the game's own pause gets its sound back";
    Frame(/*pressPause=*/true);
    EXPECT_EQ(world.time().timeScale, menuOpens ? 0 : 1) << "the game's menu resumes, not Pause";
    eng::SetFocusLossHandler({});
  }
}

TEST_F(FocusPauseTest, PauseWithoutAFocusLossLeavesPlayAlone) {
  Frame(/*pressPause=*/true);
  EXPECT_EQ(world.time().timeScale, 1);
  focus.FocusGained();
  EXPECT_FALSE(eng::IsAllAudioPaused());
}

}  // namespace
