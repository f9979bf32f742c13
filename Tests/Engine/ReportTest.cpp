// The runner's report: frame times in fixed memory, text that is not UTF-8,
// capped records of a long run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/App/FrameTimes.hpp"
#include "Engine/App/Report.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/LogLimits.hpp"
#include "Engine/Util/Random.hpp"

namespace {

// What the report gave when it kept every frame: the nearest rank of the sorted times.
double SortedQuantile(std::vector<double> ms, double q) {
  // `ms` came in by value, so the sort leaves the caller's frame order alone.
  std::sort(ms.begin(), ms.end());
  // Adding 0.5 before the cast rounds to the nearest rank: two frames at q 0.5 give 0.5 + 0.5 = 1,
  // the later one. `ms` must not be empty, since size() - 1 would wrap around.
  return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))];
}

TEST(FrameTimesTest, QuantilesMatchTheSortedTimesWithinHalfAPercent) {
  // A fixed seed, so a failure comes back on the next run.
  eng::Random rng(5);
  struct Case {
    const char* what;
    std::vector<double> ms;
  } cases[] = {{"one frame", {4.25}},
               {"two frames", {1.0, 3.0}},
               {"steady", std::vector<double>(1000, 2.0)},
               {"spread", {}},
               {"spikes", {}},
               {"below a microsecond", {0.0, 0.0001, 0.0005}}};
  // The random cases are filled by position: index 3 is "spread" and 4 is "spikes", so a case put
  // in before them shifts these numbers.
  for (int i = 0; i < 20000; ++i) cases[3].ms.push_back(0.05 + 30.0 * rng.Value());
  // 52 of the 5000 frames are spikes, at sorted ranks 4948 and up. The 0.99 quantile is rank 4949,
  // so it must come out as a spike and not as an ordinary frame.
  for (int i = 0; i < 5000; ++i) cases[4].ms.push_back(i % 97 == 0 ? 250.0 : 1.5 + rng.Value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::FrameTimes times;
    double sum = 0;
    for (double ms : c.ms) times.Add(ms), sum += ms;
    EXPECT_EQ(times.count(), c.ms.size());
    EXPECT_NEAR(times.mean(), sum / double(c.ms.size()), 1e-9);
    EXPECT_DOUBLE_EQ(times.max(), *std::max_element(c.ms.begin(), c.ms.end()));
    for (double q : {0.0, 0.5, 0.99, 1.0}) {
      double exact = SortedQuantile(c.ms, q);
      // Half a percent of the exact value, but at least 0.001 ms: the floor takes over below 0.2
      // ms, where an exact 0 would otherwise allow no error at all.
      EXPECT_NEAR(times.Quantile(q), exact, std::max(exact * 0.005, 0.001)) << "q " << q;
    }
  }
}

TEST(FrameTimesTest, AnEmptyRunReportsZeros) {
  eng::FrameTimes times;
  eng::Json summary = eng::FrameTimeSummary(times);
  // A key the summary lacks reads as null, which is not equal to 0, so this also checks that all
  // four are there.
  for (const char* k : {"mean", "p50", "p99", "max"}) EXPECT_EQ(summary[k], 0) << k;
}

TEST(ReportTextTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
  eng::Json report;
  report["scene"] = std::string("Stage\xff\xfe");
  report["prefs"]["Name"] = std::string("caf\xc3");  // cut off mid-character
  report["errors"] = {std::string("fine \xe2\x9c\x93"), std::string("\x80")};
  std::string text;
  ASSERT_NO_THROW(text = eng::ReportText(report));
  // The parser refuses invalid UTF-8, so getting past this line covers "prefs" too, which has no
  // check of its own.
  eng::Json back = eng::Json::parse(text);
  EXPECT_EQ(back["scene"], "Stage\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_EQ(back["errors"][0], "fine \xe2\x9c\x93");  // valid text stays as it was
  EXPECT_EQ(back["errors"][1], "\xef\xbf\xbd");
}

}  // namespace

// A run that logs an error, or plays a sound, every frame for an hour keeps the
// first of them and counts the rest, in memory and in the log file.
TEST(LongRunRecordsTest, ErrorsSoundsAndTheLogFileAreCappedAndCounted) {
  const std::string logPath = (std::filesystem::temp_directory_path() / "harden-long-run.log").string();
  std::filesystem::remove(logPath);
  eng::SetLogToStderr(false);
  ASSERT_TRUE(eng::OpenLogFile(logPath));
  eng::ClearLoggedErrors();
  const std::string line(64 * 1024, 'x');
  // Ten more than the larger of the two caps needs, so both the file and the kept list overflow.
  const size_t lines = std::max(eng::kMaxLogFileBytes / line.size(), eng::kMaxKeptErrors) + 10;
  // The number in front tells the lines apart when the kept ones are checked.
  for (size_t i = 0; i < lines; ++i) eng::LogError("{} {}", i, line);
  eng::CloseLogFile();
  eng::SetLogToStderr(true);
  ASSERT_EQ(eng::LoggedErrors().size(), eng::kMaxKeptErrors);
  EXPECT_EQ(eng::LoggedErrors().front().substr(0, 2), "0 ") << "the first lines are the ones kept";
  EXPECT_EQ(eng::DroppedLoggedErrorCount(), lines - eng::kMaxKeptErrors);
  EXPECT_LE(std::filesystem::file_size(logPath), eng::kMaxLogFileBytes + 100);
  // Less than two lines short of the cap: the file was filled, not cut off early.
  EXPECT_GT(std::filesystem::file_size(logPath), eng::kMaxLogFileBytes - 2 * line.size());
  eng::ClearLoggedErrors();
  EXPECT_EQ(eng::DroppedLoggedErrorCount(), 0u);
  std::filesystem::remove(logPath);

  eng::ClearAudioEvents();
  size_t played = 0;
  while (eng::DroppedAudioEventCount() < 3) {
    eng::RecordAudioEvent(eng::AudioEvent{"Source", "Sounds/a.wav", "oneshot", double(played++), "", ""});
    // Ends the loop if nothing is ever dropped.
    ASSERT_LT(played, size_t(10'000'000));
  }
  EXPECT_EQ(eng::AudioEvents().size() + 3, played);
  EXPECT_EQ(eng::AudioEvents().front().time, 0.0);
  eng::ClearAudioEvents();
  EXPECT_EQ(eng::DroppedAudioEventCount(), 0u);
}
