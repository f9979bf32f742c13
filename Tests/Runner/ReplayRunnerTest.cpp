// Replays played by the real executable: a recorded run and its playback
// report the same (frame times aside), headless and in a window; a recording
// edited by one input is caught at the frame it parts; a recording cut short,
// damaged or from another build is refused with a clear message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, so callers see a failed search rather than an exception.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits at each newline and drops it. A final newline adds no empty last line, so "a\nb\n" and
// "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ends every line with a newline, so it undoes Lines for text that ended in one; text that did not
// gains one.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The recording the run in `scratch` left (runs record beside their preference store).
std::string RecordingOf(const runner::Scratch& scratch) {
  std::vector<std::string> found;
  // With the error code, a missing replays folder gives an empty listing instead of an exception,
  // and the result is then an empty string.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(scratch.File("replays"), ec))
    if (e.path().filename().string().rfind("run-", 0) == 0) found.push_back(e.path().string());
  // A directory listing comes in no set order. The path that sorts last is returned, so with
  // several runs in one folder this relies on run names sorting by age.
  std::sort(found.begin(), found.end());
  return found.empty() ? "" : found.back();
}

// Where two reports part, as JSON pointers (frame times and the run's own errors aside).
void Differences(const json& a, const json& b, const std::string& at, std::vector<std::string>& out) {
  // Keeps a failure message readable. The limit is checked on entry only, so one object with many
  // missing keys can still list more than eight.
  if (out.size() >= 8) return;
  // Types must match before values are looked at, and a whole number and a floating one are
  // different JSON types: 2 against 2.0 counts as a difference. Plain values are compared exactly,
  // with no tolerance.
  if (a.type() != b.type() || (!a.is_structured() && a != b)) {
    out.push_back(at + ": " + a.dump().substr(0, 200) + " vs " + b.dump().substr(0, 200));
  } else if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()))
        out.push_back(at + "/" + it.key() + ": only in the recorded run");
      else
        Differences(it.value(), b[it.key()], at + "/" + it.key(), out);
    // Keys in both objects were compared by the loop above, so this pass reports just those the
    // recorded run lacks.
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) out.push_back(at + "/" + it.key() + ": only in the playback");
  } else if (a.is_array()) {
    // A size mismatch is reported once, then the elements both arrays have are still compared by
    // index. An element missing from the middle therefore also shows up as differences in those
    // after it.
    if (a.size() != b.size()) out.push_back(at + ": " + std::to_string(a.size()) + " vs " + std::to_string(b.size()));
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) Differences(a[i], b[i], at + "/" + std::to_string(i), out);
  }
}

// The asserts here leave only this helper; the calling test carries on. They must come first,
// because erasing a key from a report that is null or failed to parse would throw.
void ExpectSameReport(const runner::Run& recorded, const runner::Run& played) {
  ASSERT_TRUE(recorded.report.is_object()) << recorded.dir;
  ASSERT_TRUE(played.report.is_object()) << played.dir;
  // Works on copies, so the caller can compare the same recorded report with a second playback.
  json a = recorded.report, b = played.report;
  a.erase("frameMs");
  b.erase("frameMs");
  std::vector<std::string> differences;
  Differences(a, b, "", differences);
  std::string listed;
  for (const auto& d : differences) listed += "\n  " + d;
  EXPECT_TRUE(differences.empty()) << "the playback parts from the run at:" << listed << "\n(" << recorded.dir << ", "
                                   << played.dir << ")";
}

// A run in a window under the X server `xvfb-run` starts (with --report in the scratch folder).
runner::Run RunInWindow(const runner::Scratch& scratch, const std::vector<std::string>& args) {
  runner::Run run{-1, json(), scratch.path(), scratch};
  const std::string report = scratch.File("report.json");
  // A report left by an earlier run in this folder would otherwise be read as this run's if the
  // game never wrote one.
  std::filesystem::remove(report);
  // The desktop's message bus library leaks a buffer of its own at exit, which is not ours to find.
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + runner::Quote(scratch.path());
  // The -a option picks a free display number, so window runs side by side do not collide.
  cmd += " xvfb-run -a -s '-screen 0 1280x720x24' " + runner::Quote(SHARDFALL_EXE);
  cmd += " --report " + runner::Quote(report) + " --prefs " + runner::Quote(scratch.File("prefs.db"));
  // Unlike runner::RunGame, no seed or script is added here; a caller that needs them passes
  // --seed and --input itself.
  for (const auto& a : args) cmd += " " + runner::Quote(a);
  cmd += " >" + runner::Quote(scratch.File("stderr.txt")) + " 2>&1";
  int status = std::system(cmd.c_str());
  // system() returns a wait status, not an exit code. A command that did not exit normally keeps
  // -1, which no test expects.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(report);
  // Parsing without exceptions turns a damaged report into a discarded value, which then fails the
  // is_object checks.
  if (in) run.report = json::parse(in, nullptr, false);
  return run;
}

const std::vector<std::string> kFightArgs = {"--scene",   "Stage1-1", "--set",  "CharSelected=Character-Falchion",
                                             "--seconds", "12",       "--dump", "Player",
                                             "--dump",    "Enemies",  "--dump", "GameManager"};
// The edited-recording test looks for the press of Right in this script's recording, so that press
// has to stay if the script changes.
const std::string kFight = "3 press Right\n3-12/0.3 tap Attack\n6.5 tap Jump\n9-12/1.1 tap M1\n";
// Through the menus by their buttons, into the tutorial, and over its first step.
const std::string kTutorial =
    "1.2 click Button-Play\n2.2 click Button-Next-Character\n2.4 click Button-Tutorial\n"
    "4.5 press Right\n5.1 tap Jump\n6.6 tap Jump\n8.5 release Right\n";
const std::vector<std::string> kTutorialArgs = {"--scene", "MainMenu",    "--seconds", "10",
                                                "--set",   "HasPlayed=1", "--dump",    "Player"};

TEST(ReplayRunner, ARecordedRunAndItsPlaybackReportTheSame) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string script;
  } cases[] = {{"a fight in a Jungle stage", kFightArgs, kFight},
               {"the menus and the tutorial", kTutorialArgs, kTutorial}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner::Scratch scratch("replay-same");
    auto recorded = runner::RunGame(scratch, c.args, c.script);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.dir;
    const std::string file = RecordingOf(scratch);
    ASSERT_FALSE(file.empty()) << "every run is recorded: " << recorded.dir;
    // The playback deletes and rewrites report.json. Moving the first report aside keeps both on
    // disk for a look after a failure.
    std::filesystem::rename(scratch.File("report.json"), scratch.File("recorded.json"));
    // Of the original options, only the --dump pairs are repeated, so that both reports list the
    // same objects. The scene is not, since --scene together with --replay is refused. For the
    // fight this leaves Player, Enemies and GameManager.
    std::vector<std::string> dumps;
    for (size_t i = 0; i + 1 < c.args.size(); ++i)
      if (c.args[i] == "--dump") dumps.insert(dumps.end(), {"--dump", c.args[i + 1]});
    std::vector<std::string> replayArgs = {"--replay", file};
    replayArgs.insert(replayArgs.end(), dumps.begin(), dumps.end());
    auto played = runner::RunGame(scratch, replayArgs);
    EXPECT_EQ(played.exitCode, 0) << played.dir;
    ExpectSameReport(recorded, played);
    auto last = runner::RunGame(scratch, {"--replay-last", "--dump", "Player"});
    EXPECT_EQ(last.exitCode, 0) << "--replay-last plays the newest run's (a playback records none): " << last.dir;
  }
}

TEST(ReplayRunner, AWindowsRunPlaysBackTheSameInAWindowAndHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string script;
  } cases[] = {{"a fight in a Jungle stage", kFightArgs, kFight},
               {"the menus by their buttons and the tutorial", kTutorialArgs, kTutorial}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner::Scratch scratch("replay-window");
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the game opens it.
    std::ofstream(scratch.File("script.txt")) << c.script;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seed", "1", "--input", scratch.File("script.txt")});
    auto recorded = RunInWindow(scratch, args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.dir;
    const std::string file = RecordingOf(scratch);
    ASSERT_FALSE(file.empty()) << recorded.dir;
    // The newlines on both sides make this match a whole line, so "fps 0.5" or "fps 60" would not
    // pass.
    EXPECT_NE(ReadAll(file).find("\nfps 0\n"), std::string::npos) << "a window's run keeps its own time steps";
    std::filesystem::rename(scratch.File("report.json"), scratch.File("recorded.json"));
    std::vector<std::string> replayArgs = {"--replay", file};
    for (size_t i = 0; i + 1 < c.args.size(); ++i)
      if (c.args[i] == "--dump") replayArgs.insert(replayArgs.end(), {"--dump", c.args[i + 1]});
    auto windowed = RunInWindow(scratch, replayArgs);
    EXPECT_EQ(windowed.exitCode, 0) << windowed.dir;
    ExpectSameReport(recorded, windowed);
    // This run overwrites the windowed playback's report.json and stderr.txt, but the recorded
    // report is compared from memory.
    auto headless = runner::RunGame(scratch, replayArgs);
    EXPECT_EQ(headless.exitCode, 0) << headless.dir;
    ExpectSameReport(recorded, headless);
  }
}

TEST(ReplayRunner, ARecordingEditedByOneInputIsCaughtAtTheFrameItParts) {
  runner::Scratch scratch("replay-edited");
  auto recorded = runner::RunGame(scratch, kFightArgs, kFight);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.dir;
  std::vector<std::string> lines = Lines(ReadAll(RecordingOf(scratch)));
  // The press of Right at 3 s becomes a press of Left: the character walks the other way from that frame.
  long edited = -1;
  for (auto& line : lines)
    if (edited < 0 && line.find(" in control Right 1") != std::string::npos) {
      // stol reads the leading number, the frame, and stops at the space. Once it is set, later
      // presses of Right are left alone, so exactly one input differs.
      edited = std::stol(line);
      line.replace(line.find("Right"), 5, "Left");
    }
  ASSERT_GE(edited, 0);
  // Not every frame need carry a checksum. If the edit were at frame 180 and the sums at 120 and
  // 240, the playback should be caught at 240; a sum on the edited frame itself also counts.
  long caught = -1;  // the first checksum after the edit
  for (const auto& line : lines)
    if (caught < 0 && line.find(" sum ") != std::string::npos && std::stol(line) >= edited) caught = std::stol(line);
  ASSERT_GE(caught, 0);
  std::ofstream(scratch.File("edited.replay")) << Joined(lines);
  auto played = runner::RunGame(scratch, {"--replay", scratch.File("edited.replay")});
  // Exit code 5 marks a playback that parted from its recording, as opposed to 2 for a recording
  // refused outright.
  EXPECT_EQ(played.exitCode, 5) << played.dir;
  EXPECT_NE(ReadAll(scratch.File("stderr.txt")).find("parted from its recording at frame " + std::to_string(caught)),
            std::string::npos)
      << "edited at frame " << edited << ", caught at " << caught << ": " << played.dir;
  ASSERT_TRUE(played.report.is_object()) << "the report is still written: " << played.dir;
  // Frames are numbered from zero, so stopping at frame 240 means 241 were played.
  EXPECT_EQ(played.report["frames"], caught + 1) << "playback stops at that frame";
}

// The pause menu's settings: "Save this run's replay" keeps a copy that newer runs never remove,
// shows where it went, and the copy plays back to the frame it was saved on.
TEST(ReplayRunner, TheSettingsSaveThisRunsReplayWhereTheyShowIt) {
  runner::Scratch scratch("replay-saved");
  auto run = runner::RunGame(scratch,
                             {"--scene", "Stage1-1", "--set", "CharSelected=Character-Kyudo", "--seconds", "7",
                              "--dump", "Text-SaveReplayPlace", "--screenshot", scratch.File("settings.png")},
                             "1 press Right\n4 tap Pause\n5 click Button-Settings\n6 click Button-SaveReplay\n");
  ASSERT_EQ(run.exitCode, 0) << run.dir;
  std::vector<std::string> saved;
  for (const auto& e : std::filesystem::directory_iterator(scratch.File("replays")))
    if (e.path().filename().string().rfind("saved-", 0) == 0) saved.push_back(e.path().string());
  ASSERT_EQ(saved.size(), 1u) << run.dir;
  auto place = runner::Dumped(run.report, "Text-SaveReplayPlace");
  ASSERT_EQ(place.size(), 1u) << run.dir;
  EXPECT_EQ(runner::FieldsOf(place[0], "Text")["text"], "Saved to " + saved[0]);
  // Each of these short runs leaves a recording in the same folder, which gives the removal of old
  // ones a chance to take the saved copy.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(runner::RunGame(scratch, {"--scene", "MainMenu", "--frames", "2"}).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(saved[0])) << "newer runs remove only runs' own recordings";
  auto played = runner::RunGame(scratch, {"--replay", saved[0]});
  EXPECT_EQ(played.exitCode, 0) << played.dir;
  ASSERT_TRUE(played.report.is_object()) << played.dir;
  // The save button is clicked at 6 s of a 7 s run, so the copy must end near 6.0 and not at 7.
  EXPECT_NEAR(played.report["realTime"].get<double>(), 6.0, 0.1) << "it ends on the frame it was saved on";
}

TEST(ReplayRunner, CutShortDamagedAndForeignRecordingsAreRefusedClearly) {
  runner::Scratch scratch("replay-refused");
  ASSERT_EQ(runner::RunGame(scratch, {"--scene", "Stage1-1", "--seconds", "3"}, "0.5 press Right\n").exitCode, 0);
  const std::string whole = ReadAll(RecordingOf(scratch));
  std::vector<std::string> lines = Lines(whole);
  auto withLine = [&](size_t at, const std::string& replacement) {
    std::vector<std::string> l = lines;
    l[at] = replacement;
    return Joined(l);
  };
  // Finds the version line by its prefix, so the test does not depend on where the header puts it.
  // The assert stops the test before an index past the end is used.
  size_t versionLine = 0;
  while (versionLine < lines.size() && lines[versionLine].rfind("version ", 0) != 0) ++versionLine;
  ASSERT_LT(versionLine, lines.size());
  struct Case {
    const char* what;
    std::string text;
    std::string says;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() * 2 / 3), "cut short"},
      {"a damaged line", withLine(lines.size() / 2, "12 in keydown banana 1"),
       "line " + std::to_string(lines.size() / 2 + 1)},
      {"another build", withLine(versionLine, "version shardfall-0000deadbeef"),
       "was recorded by shardfall-0000deadbeef"},
      {"not a recording", "\x89PNG\r\n\x1a\n", "not a replay"},
      {"a folder", "", "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = scratch.File("bad.replay");
    // All cases share this path, and the previous one may have left a file or a folder there;
    // remove_all clears either.
    std::filesystem::remove_all(file);
    if (std::string(c.what) == "a folder")
      std::filesystem::create_directory(file);
    else
      std::ofstream(file, std::ios::binary) << c.text;
    auto run = runner::RunGame(scratch, {"--replay", file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(ReadAll(scratch.File("stderr.txt")).find(c.says), std::string::npos)
        << ReadAll(scratch.File("stderr.txt"));
  }
  // This recording is the undamaged one, so the refusal comes from the option given beside it.
  auto clash = runner::RunGame(scratch, {"--replay", RecordingOf(scratch), "--scene", "MainMenu"});
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_NE(ReadAll(scratch.File("stderr.txt")).find("--scene cannot be given with it"), std::string::npos);
}

}  // namespace
