/*
 * Writes a run to disk line by line in the form Replay::Parse reads, and names, lists and prunes
 * the files in the replay folder. Open writes the header, the frame methods then append in the
 * order they are called, and Finish adds the "end" line that makes the file complete. Frame
 * numbers must not go down and a frame's checksum must come last, because the recorder does not
 * check this and the parser refuses such a file.
 */
#include "Engine/App/ReplayRecorder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// "run-" and ".replay" take 11 characters, so a longer name has something between them. Time
// stamps have a fixed width with the year first, so sorting by name puts earlier stamps first. A
// folder that cannot be read gives an empty list.
std::vector<fs::path> RunReplays(const std::string& folder) {
  std::vector<fs::path> runs;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("run-", 0) == 0 && name.size() > 11 && name.substr(name.size() - 7) == ".replay")
      runs.push_back(it->path());
  }
  std::sort(runs.begin(), runs.end());
  return runs;
}

}  // namespace

bool ReplayRecorder::Open(const std::string& path, const Replay& h) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  path_ = path;
  // Forgets the previous recording's step, so that the first Step call writes its "dt" line in the
  // new file.
  lastDt_.reset();
  Line(fmt::format("shardfall-replay {}", Replay::kFormat));
  Line("version " + EscapeReplayText(h.version));
  Line(fmt::format("seed {}", h.seed));
  Line("scene " + (h.scene.empty() ? std::string("-") : EscapeReplayText(h.scene)));
  Line(fmt::format("dev {}", h.developerMode ? 1 : 0));
  Line(fmt::format("fps {}", h.fps));
  Line(fmt::format("size {} {}", h.width, h.height));
  for (const std::string& tag : h.clearTags) Line("cleartag " + EscapeReplayText(tag));
  for (const PreferenceEntry& e : h.prefs) {
    std::string key = EscapeReplayText(e.key);
    if (auto* i = std::get_if<std::int32_t>(&e.value)) Line(fmt::format("pref int {} {}", key, *i));
    // With no precision given, fmt writes the shortest text that reads back as the same float, so
    // playback starts from the exact value.
    if (auto* f = std::get_if<float>(&e.value)) Line(fmt::format("pref float {} {}", key, *f));
    if (auto* s = std::get_if<std::string>(&e.value)) Line("pref text " + key + " " + EscapeReplayText(*s));
  }
  Line("begin");
  std::fflush(file_);
  return true;
}

// Does nothing without an open file, so the frame methods can be called whether or not a run is
// being recorded.
void ReplayRecorder::Line(const std::string& line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
}

// The parser's "dt" holds until the next one, so only changes are written: a run at a fixed rate
// needs a single line. The comparison is exact because a slightly different step would change the
// run.
void ReplayRecorder::Step(std::int64_t frame, float dt) {
  if (lastDt_ && *lastDt_ == dt) return;
  lastDt_ = dt;
  Line(fmt::format("{} dt {}", frame, dt));
}

void ReplayRecorder::Input(std::int64_t frame, const InputEvent& event) {
  Line(fmt::format("{} in {}", frame, InputEventText(event)));
}

void ReplayRecorder::App(std::int64_t frame, const std::string& event) { Line(fmt::format("{} app {}", frame, event)); }

void ReplayRecorder::Spawn(std::int64_t frame, const std::string& name, std::optional<Vec2> at) {
  std::string line = fmt::format("{} spawn {}", frame, EscapeReplayText(name));
  if (at) line += fmt::format(" {} {}", at->x, at->y);
  Line(line);
}

// Padded to the 16 digits the parser demands. The flush hands over all lines up to this checksum,
// so they outlast a crash of the program.
void ReplayRecorder::Checksum(std::int64_t frame, std::uint64_t sum) {
  Line(fmt::format("{} sum {:016x}", frame, sum));
  if (file_) std::fflush(file_);
}

void ReplayRecorder::Finish(std::int64_t frames) {
  Line(fmt::format("end {}", frames));
  Close();
}

// Clearing the pointer makes a second call harmless. Closing without Finish leaves a file with no
// "end" line.
void ReplayRecorder::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool ReplayRecorder::SaveCopy(const std::string& path, std::int64_t frames, std::string& error) {
  if (!file_) {
    error = "this run is not being recorded";
    return false;
  }
  // Lines still in the stdio buffer would be missing from the copy, which reads the file through a
  // separate stream. The copy gets its own "end" line while the recording itself stays open and
  // goes on.
  std::fflush(file_);
  std::ifstream in(path_, std::ios::binary);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!in || !out) {
    error = "cannot write " + path;
    return false;
  }
  out << in.rdbuf();
  out << fmt::format("end {}\n", frames);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string ReplayFolder(const std::string& dataFolder) {
  fs::path folder = fs::path(dataFolder) / "replays";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Tests the result instead of the creation's error, so a folder that already exists counts as
  // success and an empty string means there is none.
  return fs::is_directory(folder, ec) ? folder.string() : std::string();
}

std::string NewReplayPath(const std::string& folder, const char* prefix) {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The part within the second, padded to six digits below so that names from the same second
  // still sort by time.
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = fmt::format("{}/{}-{}.{:06d}", folder, prefix, stamp, micros);
  std::string path = base + ".replay";
  std::error_code ec;
  // If the name is taken, tries "-001", "-002" and so on.
  for (int i = 1; fs::exists(path, ec) && i < 1000; ++i) path = fmt::format("{}-{:03d}.replay", base, i);
  return path;
}

void PruneRunReplays(const std::string& folder, int keep) {
  std::vector<fs::path> runs = RunReplays(folder);
  std::error_code ec;
  // With 12 runs and keep at 10, i stops at 2 and the two oldest go. Adding keep to i, not
  // subtracting it from the size, avoids unsigned wraparound when there are fewer runs than keep.
  // A negative keep counts as 0, and files with another prefix are left alone.
  for (size_t i = 0; i + size_t(std::max(keep, 0)) < runs.size(); ++i) fs::remove(runs[i], ec);
}

std::string LastRunReplay(const std::string& folder) {
  std::vector<fs::path> runs = RunReplays(folder);
  return runs.empty() ? std::string() : runs.back().string();
}

}  // namespace eng
