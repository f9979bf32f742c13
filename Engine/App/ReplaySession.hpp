#pragma once
// The app's side of the replays: records the run being played, or plays a
// recording back, around the main loop's steps.
//
// Each frame the loop calls, in order:
//   BeginInput(frame)        input heard from now on belongs to this frame
//   (devices pumped, the input script played; or PlayInput for a recording)
//   EndInput()
//   dt = Step(dt)            the recorded step while playing back
//   world.Frame(dt)
//   AfterFrame(...)          the state checksum: written each second, or
//                            compared with the recording's
// Input heard outside BeginInput/EndInput (game code inside a frame) is not
// recorded: it happens again when the recording plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/App/Replay.hpp"
#include "Engine/App/ReplayRecorder.hpp"

namespace eng {

class Input;
class World;
class PreferenceStore;
class ScriptSink;

class ReplaySession {
 public:
  // The build's version, as recordings carry it.
  static const char* BuildVersion();

  explicit ReplaySession(std::vector<std::string> checksumObjects) : checksumObjects_(std::move(checksumObjects)) {}

  // Records into a new file in `folder` (older runs' recordings pruned). False when it cannot be written.
  bool StartRecording(const std::string& folder, const Replay& header);
  // Plays `replay` back instead.
  void StartPlayback(Replay replay);
  bool recording() const { return recorder_.IsOpen(); }
  bool playing() const { return playback_.has_value(); }
  const std::string& recordingPath() const { return recorder_.path(); }
  // The preferences the recording starts from (playback only).
  const std::vector<PreferenceEntry>& playbackPrefs() const { return playback_->prefs; }

  // Hears the input's events and the app's focus events.
  void Listen(Input& input);
  void BeginInput(std::int64_t frame);
  void EndInput() { armed_ = false; }
  // This frame's recorded input (playback only).
  void PlayInput(World& world, Input& input, ScriptSink& sink);
  void RecordSpawn(const std::string& name, std::optional<Vec2> at);
  float Step(float dt);
  // False, with `error` naming the frame, when playback parted from the recording.
  bool AfterFrame(const World& world, const PreferenceStore& prefs, std::string& error);
  // Playback: every recorded frame has run.
  bool PlaybackOver(std::int64_t frames) const { return playback_ && frames >= playback_->frameCount; }
  void Finish(std::int64_t frames);

  // A copy of this run's recording so far, kept apart from the runs' own
  // (saved-<time>.replay); its path, or empty with `error` set.
  std::string SaveCopy(std::string& error);

 private:
  std::vector<std::string> checksumObjects_;
  ReplayRecorder recorder_;
  std::string folder_;
  std::optional<Replay> playback_;
  std::size_t next_ = 0;  // playback: the next recorded frame
  float playbackDt_ = 1.0f / 60.0f;
  bool armed_ = false;
  std::int64_t frame_ = 0;
  std::int64_t lastSecond_ = 0;
  const ReplayFrame* current_ = nullptr;  // playback: this frame's record, when it has one
};

}  // namespace eng
