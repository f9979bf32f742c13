// The analytics wrapper: the one instance, start-up and its failure, and the
// events exactly as the game names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using eng::AnalyticsEvent;
using game::AnalyticsManager;

// Runs the analytics wrapper in a live world and compares what the service recorded with events
// built by hand. SetUp readies the world, then analytics, then the named scenes. A test gets its
// wrapper from Instance() or places one itself, steps frames so that the service can start, calls
// the wrapper and reads the results back from EventsThisRun() or ReadStored(). Plain and WithParam
// build the expected values and differ in whether the optional parameter is filled.
AnalyticsEvent Plain(std::string name) { return AnalyticsEvent{std::move(name), std::nullopt, 0, true}; }
// A parameter with value 0 still differs from a Plain event of the same name, because the optional
// holds a string here and nullopt there.
AnalyticsEvent WithParam(std::string name, std::string param, int value) {
  return AnalyticsEvent{std::move(name), std::move(param), value, true};
}

class AnalyticsManagerTest : public gametest::GameWorldFixture {
 protected:
  // This override hides the base version, so the base has to be called by hand, and first: the two
  // helpers after it work on the fixture it prepares.
  void SetUp() override {
    GameWorldFixture::SetUp();
    UseAnalytics();
    UseNamedScenes();
  }
};

TEST_F(AnalyticsManagerTest, InstanceMakesExactlyOneThatSurvivesSceneLoads) {
  AnalyticsManager& first = AnalyticsManager::Instance();
  // Addresses are compared, so a second wrapper with the same contents would still fail.
  EXPECT_EQ(&AnalyticsManager::Instance(), &first);
  EXPECT_EQ(first.object().name(), "AnalyticsManager");
  // One frame passes before the first load, so the wrapper has already had its start step when the
  // scenes change.
  world.Frame(1.0f / 60);
  ASSERT_TRUE(world.LoadSceneNow("Cutscene"));
  ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
  EXPECT_EQ(&AnalyticsManager::Instance(), &first);
  EXPECT_EQ(world.FindObjectsOfType<AnalyticsManager>().size(), 1u);
}

TEST_F(AnalyticsManagerTest, InstanceTakesTheWrapperAlreadyInTheScene) {
  // The object's name differs from the "AnalyticsManager" that Instance() gives its own, so the
  // wrapper has to be found by its component and not by that name.
  auto* placed = world.CreateObject("Analytics")->AddComponent<AnalyticsManager>();
  EXPECT_EQ(&AnalyticsManager::Instance(), placed);
  EXPECT_EQ(world.FindObjectsOfType<AnalyticsManager>().size(), 1u);
}

TEST_F(AnalyticsManagerTest, StartUpRaisesOnInitializedOneFrameAfterTheWrapperStarts) {
  AnalyticsManager& wrapper = AnalyticsManager::Instance();
  int ready = 0, failed = 0;
  // Both handlers are added before the first frame, so neither signal can be raised unheard.
  wrapper.OnInitialized.push_back([&] { ++ready; });
  wrapper.OnInitializationFailed.push_back([&](const game::InitializationFailedEvent&) { ++failed; });
  wrapper.StartingApplication();  // handed to the service at once, which holds it until ready

  world.Frame(1.0f / 60);  // the wrapper's start step asks the service to start
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(analytics.heldCount(), 1u);
  world.Frame(1.0f / 60);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(analytics.collectionEnabled());
  // The event held before start-up reaches the store exactly once, so holding it neither loses nor
  // doubles it.
  EXPECT_EQ(analytics.ReadStored(), std::vector<AnalyticsEvent>{Plain("login")});
}

TEST_F(AnalyticsManagerTest, AFailedStartUpRaisesTheFailureAndTheGameGoesOn) {
  // Set before any frame runs, because the request to start the service is made in the wrapper's
  // first frame.
  eng::Prefs().SetInt(eng::kAnalyticsFailStartKey, 1);
  AnalyticsManager& wrapper = AnalyticsManager::Instance();
  int ready = 0;
  std::vector<std::string> failures;
  wrapper.OnInitialized.push_back([&] { ++ready; });
  wrapper.OnInitializationFailed.push_back(
      [&](const game::InitializationFailedEvent& e) { failures.push_back(e.error); });
  eng::SetLogToStderr(false);
  // A normal start-up is ready after two frames. The third gives a repeated failure signal the
  // chance to show up in the count below.
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
  wrapper.OneStringParameterAnalytics("after failure");
  // Logging comes back on before the first ASSERT, which leaves the test body at once when it
  // fails and would otherwise skip this call.
  eng::SetLogToStderr(true);
  EXPECT_EQ(ready, 0);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_FALSE(failures[0].empty());
  // An event raised after the failure is still recorded for the run, but marked as not sent.
  ASSERT_EQ(analytics.EventsThisRun().size(), 1u);
  EXPECT_FALSE(analytics.EventsThisRun()[0].sent);
}

TEST_F(AnalyticsManagerTest, EventsGoOutInOrderWithTheirNamesExactlyAsGiven) {
  AnalyticsManager& wrapper = AnalyticsManager::Instance();
  // Two frames complete the start-up, so the events below are raised with the service ready.
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  namespace names = game::analyticsnames;
  // Starting the game with Falchion, then leaving a run that no boss won.
  wrapper.IntParameterAnalytics(names::kPlayerPlayTheGame, "Character-Falchion", 1);
  wrapper.OneStringParameterAnalytics("Character-Falchion");
  wrapper.StartingGameScene();
  // The name is the prefix joined to the stored boss name. This test stores no boss, and the
  // expected event ends right after the colon.
  wrapper.OneStringParameterAnalytics(std::string(names::kPlayerKilledByBossPrefix) +
                                      eng::Prefs().GetString("PlayerKilledByBoss"));
  wrapper.TutorialScene();
  wrapper.IntParameterAnalytics(names::kReviving, names::kTimeSpendParameter, 0);

  std::vector<AnalyticsEvent> expected = {WithParam("Player Play The Game", "Character-Falchion", 1),
                                          Plain("Character-Falchion"),
                                          Plain("level_start"),
                                          Plain("Player Killed By Boss :"),
                                          Plain("tutorial_begin"),
                                          WithParam("Reviving!", "Time Spend", 0)};
  // The run's own list and the stored one must both match in content and order.
  EXPECT_EQ(analytics.EventsThisRun(), expected);
  EXPECT_EQ(analytics.ReadStored(), expected);
}

TEST_F(AnalyticsManagerTest, ContentCanCallTheWrappersOperationsByName) {
  auto* placed = world.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(placed->object().CallOperation("StartingApplication"));
  EXPECT_TRUE(placed->object().CallOperation("OneStringParameterAnalytics", "Player Opening Skins Shop!"));
  // The recorded events show which operation each name reached: StartingApplication gives "login",
  // and the string argument of the second call becomes the event's name.
  EXPECT_EQ(analytics.EventsThisRun(),
            (std::vector<AnalyticsEvent>{Plain("login"), Plain("Player Opening Skins Shop!")}));
}

}  // namespace
