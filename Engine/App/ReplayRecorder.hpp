#pragma once
// Writes the recording of the run being played (Replay.hpp gives the format)
// as it goes: the header at start, then each frame's time step when it
// changes, the input that reached the game before the frame, and a state
// checksum each second. The file is flushed with each checksum, so a run that
// stops without ending still leaves all but its last second on disk.
//
// Recordings live in the data folder's "replays" folder: the last
// kKeptRuns runs ("run-<time>.replay"), older ones removed as a new run
// starts, and the replays the player saved ("saved-<time>.replay"), kept.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "Engine/App/Replay.hpp"

namespace eng {

class ReplayRecorder {
 public:
  static constexpr int kKeptRuns = 5;

  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder() { Close(); }

  // Creates `path` and writes `header` (its frames are not written). False
  // when the file cannot be written: the run goes on unrecorded.
  bool Open(const std::string& path, const Replay& header);
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  void Step(std::int64_t frame, float dt);  // written when it differs from the last
  void Input(std::int64_t frame, const InputEvent& event);
  void App(std::int64_t frame, const std::string& event);
  void Spawn(std::int64_t frame, const std::string& name, std::optional<Vec2> at);
  void Checksum(std::int64_t frame, std::uint64_t sum);
  // The "end" line, and the file closed.
  void Finish(std::int64_t frames);
  void Close();

  // A copy of the recording so far, ended after `frames` frames, at `path`.
  bool SaveCopy(const std::string& path, std::int64_t frames, std::string& error);

 private:
  void Line(const std::string& line);
  std::FILE* file_ = nullptr;
  std::string path_;
  std::optional<float> lastDt_;
};

// "<data folder>/replays/", made when missing; empty when it cannot be made.
std::string ReplayFolder(const std::string& dataFolder);
// A new name in `folder` for a run's recording ("run-...") or a saved one ("saved-..."); later names sort later.
std::string NewReplayPath(const std::string& folder, const char* prefix);
// Removes all but the newest `keep` runs' recordings (saved ones stay).
void PruneRunReplays(const std::string& folder, int keep);
// The newest run's recording in `folder`; empty when there is none.
std::string LastRunReplay(const std::string& folder);

}  // namespace eng
