// The analytics service: start-up answered one frame later, the failure
// switch, held events, and the SQLite record read back after reopening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/App/Report.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Log.hpp"

namespace {

namespace fs = std::filesystem;
using eng::AnalyticsEvent;
using eng::AnalyticsService;
using eng::AnalyticsState;

// An event without a parameter is expected to read back as nullopt with value 0, so comparing
// whole events also checks those two fields.
AnalyticsEvent Plain(std::string name, bool sent) { return AnalyticsEvent{std::move(name), std::nullopt, 0, sent}; }
AnalyticsEvent WithParam(std::string name, std::string param, int value, bool sent) {
  return AnalyticsEvent{std::move(name), std::move(param), value, sent};
}

// Gives a test its own directory for the lifetime of the object. The process id separates test
// processes running at once, and the object's address separates folders alive together in one
// process.
class TempFolder {
 public:
  TempFolder()
      : path_(fs::temp_directory_path() / ("shardfall-analytics-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)))) {
    // An earlier process may have had the same id and address and left files behind, so the folder
    // is emptied before it is created.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Installs one service on one world, so that a call to world.Frame drives it. Tests that need
// several services on the same file build their own and call Pump instead.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences outlive a single test, so a start-failure setting left by one would make the
    // next one's start-up fail as well.
    eng::Prefs().DeleteAll();
    eng::SetCurrentWorld(&world);
    eng::SetCurrentAnalytics(&service);
    eng::InstallAnalytics(world);
    eng::ClearLoggedErrors();
  }
  void TearDown() override {
    // The world and the service are members that die after TearDown, so the world is emptied and
    // both global pointers are reset while the objects still exist.
    world.Clear();
    eng::SetCurrentWorld(nullptr);
    eng::SetCurrentAnalytics(nullptr);
    eng::Prefs().DeleteAll();
    eng::ClearLoggedErrors();
  }

  // Starts the service and counts answers; returns the answers seen so far.
  std::vector<eng::AnalyticsStartResult>& StartService() {
    // The state is copied inside the callback, because by the time a test looks at the service it
    // could no longer tell whether the state changed before or after the answer.
    service.Initialize([this](const eng::AnalyticsStartResult& r) {
      answers.push_back(r);
      stateSeenByCallback = service.state();
    });
    return answers;
  }

  eng::World world;
  AnalyticsService service;
  std::vector<eng::AnalyticsStartResult> answers;
  AnalyticsState stateSeenByCallback = AnalyticsState::NotStarted;
};

// Initialize only moves the service to Starting, and the next frame delivers the answer. The
// second frame shows that the answer is not repeated.
TEST_F(AnalyticsServiceTest, StartUpIsAnsweredOnTheNextFrameNotInsideTheCall) {
  ASSERT_TRUE(service.OpenInMemory());
  StartService();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(service.state(), AnalyticsState::Starting);

  world.Frame(1.0f / 60);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(stateSeenByCallback, AnalyticsState::Ready);  // the state changes before the game hears of it

  world.Frame(1.0f / 60);
  EXPECT_EQ(answers.size(), 1u);
}

// One event is logged before Initialize and one while Starting, so both are held and the record is
// still empty. The frame that makes the service ready writes them out first, which puts the later
// level start third.
TEST_F(AnalyticsServiceTest, EventsBeforeReadyAreHeldThenSentInOrder) {
  ASSERT_TRUE(service.OpenInMemory());
  service.LogEvent(eng::analyticsevents::kLogin);
  StartService();
  service.LogEvent("Player Play The Game", "Character-Falchion", 1);
  EXPECT_EQ(service.heldCount(), 2u);
  EXPECT_TRUE(service.ReadStored().empty());

  world.Frame(1.0f / 60);
  service.LogEvent(eng::analyticsevents::kLevelStart);

  std::vector<AnalyticsEvent> expected = {Plain("login", true),
                                          WithParam("Player Play The Game", "Character-Falchion", 1, true),
                                          Plain("level_start", true)};
  EXPECT_EQ(service.ReadStored(), expected);
  EXPECT_EQ(service.EventsThisRun(), expected);
  EXPECT_EQ(service.heldCount(), 0u);
}

// The setting has to be stored before start-up. The event held from before the failure and the one
// logged after it both reach the record, marked as unsent, and the failure itself logs a single
// error.
TEST_F(AnalyticsServiceTest, TheFailSettingMakesStartUpFailAndEventsStayUnsent) {
  ASSERT_TRUE(service.OpenInMemory());
  eng::Prefs().SetInt(eng::kAnalyticsFailStartKey, 1);
  eng::SetLogToStderr(false);
  service.LogEvent("early");
  StartService();
  world.Frame(1.0f / 60);
  service.LogEvent("late", "p", 7);
  // Restored ahead of the assertions, since a failing ASSERT returns at once and would leave later
  // tests without log output.
  eng::SetLogToStderr(true);

  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].ok);
  EXPECT_NE(answers[0].error.find(eng::kAnalyticsFailStartKey), std::string::npos);
  EXPECT_EQ(service.state(), AnalyticsState::Failed);
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
  std::vector<AnalyticsEvent> expected = {Plain("early", false), WithParam("late", "p", 7, false)};
  EXPECT_EQ(service.ReadStored(), expected);
}

// Switching collection off changes the sent mark but not the recording. Switching it on again
// affects later events and leaves the one already stored as unsent.
TEST_F(AnalyticsServiceTest, CollectionSwitchedOffRecordsEventsAsUnsent) {
  ASSERT_TRUE(service.OpenInMemory());
  StartService();
  world.Frame(1.0f / 60);
  service.SetCollectionEnabled(false);
  service.LogEvent("off");
  service.SetCollectionEnabled(true);
  service.LogEvent("on");
  EXPECT_EQ(service.ReadStored(), (std::vector<AnalyticsEvent>{Plain("off", false), Plain("on", true)}));
}

TEST_F(AnalyticsServiceTest, HostileNamesAreStoredVerbatimAndSurviveReopening) {
  TempFolder folder;
  std::string path = folder.File("data/analytics.db");  // the folder is created on open
  // The explicit length of 10 keeps the bytes after the embedded nul; built from the bare literal,
  // the string would stop after three characters. The last entry is UTF-8 beyond ASCII.
  const std::vector<std::string> hostile = {
      "Robert'); DROP TABLE analytics_events;--",
      "a\"b\"c; SELECT * FROM sqlite_schema",
      "Player Killed By Boss :",
      std::string("nul\0inside", 10),
      "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93",
  };
  {
    // The inner scope destroys this service before the next one opens the path, so what is read
    // back must have come from the file.
    AnalyticsService first;
    ASSERT_TRUE(first.Open(path));
    // A start without a callback is allowed. This service is not installed on the world, so Pump
    // stands in for the frame that makes it ready.
    first.Initialize(nullptr);
    first.Pump();
    for (const auto& name : hostile) first.LogEvent(name);
    first.LogEvent("param", hostile[0], -5);
  }
  AnalyticsService second;
  ASSERT_TRUE(second.Open(path));
  auto stored = second.ReadStored();
  // Asserted before the loop, because the indexing below relies on the size: five hostile names
  // and one event with a parameter make six.
  ASSERT_EQ(stored.size(), hostile.size() + 1);
  for (size_t i = 0; i < hostile.size(); ++i) EXPECT_EQ(stored[i], Plain(hostile[i], true)) << i;
  EXPECT_EQ(stored.back(), WithParam("param", hostile[0], -5, true));

  // A later run appends after the earlier one.
  second.Initialize(nullptr);
  second.Pump();
  second.LogEvent("second run");
  EXPECT_EQ(second.ReadStored().back(), Plain("second run", true));
  // Six events from the first service and one from this one give seven, so opening an existing
  // record neither clears nor repeats it.
  EXPECT_EQ(second.ReadStored().size(), hostile.size() + 2);
}

// The service is never initialized, so its event is still held when the scope ends. Destroying it
// writes the event as unsent, and the reader can fetch it without being started.
TEST_F(AnalyticsServiceTest, EventsStillHeldAtCloseAreKeptAsUnsent) {
  TempFolder folder;
  std::string path = folder.File("analytics.db");
  {
    AnalyticsService never;
    ASSERT_TRUE(never.Open(path));
    never.LogEvent("waiting");
  }
  AnalyticsService reader;
  ASSERT_TRUE(reader.Open(path));
  EXPECT_EQ(reader.ReadStored(), std::vector<AnalyticsEvent>{Plain("waiting", false)});
}

TEST_F(AnalyticsServiceTest, ADamagedRecordIsMovedAsideAndANewOneStarted) {
  TempFolder folder;
  std::string path = folder.File("analytics.db");
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before Open looks at them.
  std::ofstream(path) << "this is not a database, just bytes that happen to sit there";
  eng::SetLogToStderr(false);
  AnalyticsService service2;
  // The result is kept in a variable so that logging is switched back on before the ASSERT can
  // leave the test.
  bool opened = service2.Open(path);
  eng::SetLogToStderr(true);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
  service2.LogEvent("kept");
  // Closing has the same effect on a held event as destruction: it is written as unsent. The same
  // object can then be opened again.
  service2.Close();
  ASSERT_TRUE(service2.Open(path));
  EXPECT_EQ(service2.ReadStored(), std::vector<AnalyticsEvent>{Plain("kept", false)});
}

// No record is opened here, so the report section is built from the events of this run and does
// not need the database. The first event was held until the frame and is still reported as sent.
TEST_F(AnalyticsServiceTest, ReportListsThisRunsEventsWithNullsForNoParameter) {
  StartService();
  service.LogEvent("held");
  world.Frame(1.0f / 60);
  service.LogEvent("Reviving!", "Time Spend", 3);
  eng::Json report = eng::CollectReportSections().at("analytics");
  EXPECT_EQ(report, eng::Json::parse(R"([
    {"name": "held", "parameter": null, "value": null, "sent": true},
    {"name": "Reviving!", "parameter": "Time Spend", "value": 3, "sent": true}])"));
}

}  // namespace
