// What a mistyped command line, a broken input script or odd bytes do to the real
// executable: a clear refusal with the line named, never a crash or a run that
// quietly ends at once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

}  // namespace
