// Leaving the opening scene: the cutscene is loaded and the start is logged,
// on the bound call or by itself after the scene's wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Scripts/Audios/AudioRegistration.hpp"
#include "Scripts/OpeningScene/LoadScene.hpp"
#include "Scripts/SceneFlowRegistration.hpp"
#include "Tests/Game/SceneFlowTestSupport.hpp"

namespace {

class LoadSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::RegisterAudioAnalyticsAchievementComponents();
    game::RegisterSceneFlowComponents();
    eng::Prefs().DeleteAll();
    eng::SetCurrentAnalytics(&service);
    ASSERT_TRUE(service.OpenInMemory());
    eng::SetCurrentWorld(&world);
    eng::InstallAnalytics(world);
    world.SetSceneBuilder(
        [](eng::World&, const std::string&, std::vector<std::shared_ptr<eng::Object>>&) { return true; });
    ASSERT_TRUE(world.LoadSceneNow("Opening"));
  }
  void TearDown() override {
    world.Clear();
    eng::SetCurrentWorld(nullptr);
    eng::SetCurrentAnalytics(nullptr);
    eng::Prefs().DeleteAll();
  }

  int Logins() const {
    int n = 0;
    for (const auto& e : service.EventsThisRun()) n += e.name == "login";
    return n;
  }

  eng::World world;
  eng::AnalyticsService service;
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
  sceneflowtest::RunUntil(world, world.time().time + 3);
  EXPECT_EQ(Logins(), 2);  // the tap's only: the wait was called off
}

}  // namespace
