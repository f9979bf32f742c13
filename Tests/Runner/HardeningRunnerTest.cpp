// What a mistyped command line, a broken input script or odd bytes do to the real
// executable: a clear refusal with the line named, never a crash or a run that
// quietly ends at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "RunnerSupport.hpp"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HardeningRunner, BadNumbersOnTheCommandLineExitTwo) {
  for (const char* seconds : {"inf", "nan", "1e300", "0x10", "-2"}) {
    SCOPED_TRACE(seconds);
    auto run = runner::RunGame("badseconds", {"--scene", "MainMenu", "--seconds", seconds});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(ReadAll(run.scratch.File("stderr.txt")).find("--seconds takes"), std::string::npos);
  }
}

TEST(HardeningRunner, BadScriptLinesExitTwoNamingTheLine) {
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {{"0 tap Jump\n1 spawn Enemy-Jungle-Melee nan nan\n", "input script line 2"},
               {"1 spawn Enemy-Jungle-Melee 1e300 0\n", "input script line 1"},
               {"nan press Right\n", "input script line 1"},
               {"0-3600/0.000001 tap Attack\n", "actions in all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto run = runner::RunGame("badscript", {"--scene", "Stage1-1", "--seconds", "2"}, c.script);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(ReadAll(run.scratch.File("stderr.txt")).find(c.says), std::string::npos);
  }
}

TEST(HardeningRunner, TextThatIsNotUtf8StillGivesAReport) {
  runner::Scratch scratch("utf8");
  // Stored once, the value is read back by every later run: each must still write its report.
  auto first = runner::RunGame(scratch, {"--scene", "MainMenu", "--frames", "2", "--set-text", "Name=caf\xc3"});
  ASSERT_EQ(first.exitCode, 0) << first.dir;
  EXPECT_EQ(first.report["prefs"]["Name"], "caf\xef\xbf\xbd");
  auto second = runner::RunGame(scratch, {"--scene", "Main\xff", "--frames", "2"});
  EXPECT_EQ(second.exitCode, 3);
  ASSERT_TRUE(second.report.is_object()) << second.dir;
  EXPECT_EQ(second.report["prefs"]["Name"], "caf\xef\xbf\xbd");
}

// Two copies of the game started on one data folder: the first keeps the progress, the second
// says so, plays with what was saved and keeps none of its own changes.
TEST(HardeningRunner, ASecondCopyOnOneStorePlaysReadOnlyAndSaysSo) {
  runner::Scratch first("store-first");
  const std::string store = first.File("prefs.db");
  ASSERT_EQ(runner::RunGame(first, {"--scene", "MainMenu", "--frames", "2", "--set", "HardeningCoins=5"}).exitCode, 0);
  // Long enough to still hold the store while the second copy runs whole.
  auto holder = std::async(std::launch::async, [&] {
    return runner::RunGame(first, {"--scene", "MainMenu", "--seconds", "3000", "--set", "HardeningCoins=6"});
  });
  // The second copy starts once the holder has logged its start (the set-up run logged the first).
  const std::string log = first.File("Shardfall/Shardfall/shardfall.log");
  auto starts = [&] {
    std::string text = ReadAll(log);
    size_t count = 0;
    for (size_t at = text.find("Shardfall starting"); at != std::string::npos;
         at = text.find("Shardfall starting", at + 1))
      ++count;
    return count;
  };
  auto waited = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - waited < std::chrono::seconds(30) && starts() < 2)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  auto second = runner::RunGame(
      "store-second", {"--prefs", store, "--scene", "MainMenu", "--frames", "5", "--set", "HardeningCoins=7"});
  const auto held = holder.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  auto firstRun = holder.get();
  ASSERT_TRUE(held) << "the first copy ended before the second ran: make it run longer";
  ASSERT_EQ(firstRun.exitCode, 0) << firstRun.dir;
  EXPECT_EQ(second.exitCode, 0) << second.dir;
  EXPECT_NE(ReadAll(second.scratch.File("stderr.txt")).find("in use by another copy of the game"), std::string::npos)
      << second.dir;
  ASSERT_TRUE(second.report.is_object()) << second.dir;
  EXPECT_EQ(second.report["prefs"]["HardeningCoins"], 7) << "the second copy plays with its change in memory";
  auto after = runner::RunGame(first, {"--scene", "MainMenu", "--frames", "2"});
  ASSERT_TRUE(after.report.is_object()) << after.dir;
  EXPECT_EQ(after.report["prefs"]["HardeningCoins"], 6) << "the first copy's progress is what was kept";
}

}  // namespace
