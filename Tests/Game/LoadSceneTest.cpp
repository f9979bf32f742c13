// Leaving the opening scene: the cutscene is loaded and the start is logged,
// on the bound call or by itself after the scene's wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Scripts/OpeningScene/LoadScene.hpp"
#include "Tests/Game/GameWorldFixture.hpp"
#include "Tests/Game/SceneFlowTestSupport.hpp"

namespace {

// Puts a LoadScene component into the Opening scene of a test world and checks which scene ends up
// active and how many login events analytics holds. SetUp turns on analytics and the named scenes
// before it loads Opening. A test then adds its own component, steps frames, and leaves the scene
// by the NextScene call or by letting the wait run out.
class LoadSceneTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UseAnalytics();
    UseNamedScenes();
    ASSERT_TRUE(world.LoadSceneNow("Opening"));
  }

  // Counts over the whole run, so a test that leaves Opening twice expects 2 after the second
  // time.
  int Logins() const {
    int n = 0;
    for (const auto& e : analytics.EventsThisRun()) n += e.name == "login";
    return n;
  }
};

TEST_F(LoadSceneTest, NextSceneLoadsTheCutsceneAndLogsTheStart) {
  auto* load = world.CreateObject("LoadScene")->AddComponent<game::LoadScene>();
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.activeSceneName(), "Opening");
  EXPECT_TRUE(load->object().CallOperation("NextScene"));
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.activeSceneName(), "Cutscene");
  EXPECT_EQ(Logins(), 1);
}

TEST_F(LoadSceneTest, TheSceneMovesOnByItselfAfterItsWaitAndATapCutsTheWaitShort) {
  auto* load = world.CreateObject("LoadScene")->AddComponent<game::LoadScene>();
  load->nextSceneAfter = 2;
  sceneflowtest::RunUntil(world, 1.9);
  EXPECT_EQ(world.activeSceneName(), "Opening");
  sceneflowtest::RunUntil(world, 2.1);
  EXPECT_EQ(world.activeSceneName(), "Cutscene");
  EXPECT_EQ(Logins(), 1);

  ASSERT_TRUE(world.LoadSceneNow("Opening"));
  auto* tapped = world.CreateObject("LoadScene")->AddComponent<game::LoadScene>();
  tapped->nextSceneAfter = 2;
  world.Frame(1.0f / 60);
  tapped->NextScene();
  // The target is an absolute time, so it is taken from the clock. Three seconds outlast the two
  // second wait, which would show up as a third login if it were still running.
  sceneflowtest::RunUntil(world, world.time().time + 3);
  EXPECT_EQ(Logins(), 2);  // the tap's only: the wait was called off
}

}  // namespace
