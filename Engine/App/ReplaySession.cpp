/*
 * Ties the recorder and a loaded recording to the frame loop. When recording, the callbacks set by
 * Listen stamp each event with the frame number BeginInput stored, while Step and AfterFrame add
 * time steps and checksums. When playing, BeginInput picks the frame's record, and PlayInput, Step
 * and AfterFrame read from it, so BeginInput must run first in each frame.
 */
#include "Engine/App/ReplaySession.hpp"

#include <fmt/format.h>

#include <cmath>

#include "Engine/App/Modules.hpp"
#include "Engine/App/ScriptedInput.hpp"
#include "Engine/App/StateChecksum.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Util/Log.hpp"

#ifndef SHARDFALL_BUILD_ID
#define SHARDFALL_BUILD_ID "unknown"
#endif

namespace eng {

const char* ReplaySession::BuildVersion() { return "shardfall-" SHARDFALL_BUILD_ID; }

bool ReplaySession::StartRecording(const std::string& folder, const Replay& header) {
  folder_ = folder;
  // One fewer than the limit is kept because the file opened next fills the last place: with
  // kKeptRuns at 5, four old runs stay.
  PruneRunReplays(folder, ReplayRecorder::kKeptRuns - 1);
  return recorder_.Open(NewReplayPath(folder, "run"), header);
}

void ReplaySession::StartPlayback(Replay replay) {
  playback_ = std::move(replay);
  next_ = 0;
  // Holds until the first recorded step replaces it. An fps of 50 gives 0.02 s; zero or less falls
  // back to 1/60 s.
  playbackDt_ = playback_->fps > 0 ? 1.0f / float(playback_->fps) : 1.0f / 60.0f;
}

void ReplaySession::Listen(Input& input) {
  input.SetEventListener([this](const InputEvent& e) {
    if (armed_ && recorder_.IsOpen()) recorder_.Input(frame_, e);
  });
  SetAppEventListener([this](const std::string& event) {
    if (armed_ && recorder_.IsOpen()) recorder_.App(frame_, event);
  });
}

void ReplaySession::BeginInput(std::int64_t frame) {
  frame_ = frame;
  armed_ = true;
  current_ = nullptr;
  // next_ moves on only at an exact match, so records must be in rising frame order and no
  // recorded frame may be skipped. With records for frames 0 and 40, frames 1 to 39 leave current_
  // null.
  if (playback_ && next_ < playback_->frames.size() && playback_->frames[next_].frame == frame)
    current_ = &playback_->frames[next_++];
}

void ReplaySession::PlayInput(World& world, Input& input, ScriptSink& sink) {
  if (!current_) return;
  for (const ReplayEntry& entry : current_->entries) {
    switch (entry.kind) {
      case ReplayEntry::Kind::Input:
        input.Apply(entry.input);
        break;
      case ReplayEntry::Kind::App:
        ScriptAppEvent(world, entry.text);
        break;
      case ReplayEntry::Kind::Spawn:
        sink.Spawn(entry.text, entry.at);
        break;
    }
  }
}

void ReplaySession::RecordSpawn(const std::string& name, std::optional<Vec2> at) {
  if (armed_ && recorder_.IsOpen()) recorder_.Spawn(frame_, name, at);
}

float ReplaySession::Step(float dt) {
  if (playback_) {
    // Steps are recorded when they change, so the last one stays in force: 0.02 at frame 10 and
    // 0.01 at frame 30 means frames 10 to 29 all run at 0.02, whatever `dt` the caller passes.
    if (current_ && current_->dt) playbackDt_ = *current_->dt;
    return playbackDt_;
  }
  if (recorder_.IsOpen()) recorder_.Step(frame_, dt);
  return dt;
}

bool ReplaySession::AfterFrame(const World& world, const PreferenceStore& prefs, std::string& error) {
  if (playback_) {
    if (!current_ || !current_->checksum) return true;
    std::uint64_t sum = StateChecksum(world, prefs, checksumObjects_);
    if (sum == *current_->checksum) return true;
    error = fmt::format(
        "The replay parted from its recording at frame {} ({:.2f} s of game time): the state checksum is {:016x}, "
        "the recording says {:016x}",
        frame_, world.time().unscaledTime, sum, *current_->checksum);
    return false;
  }
  if (!recorder_.IsOpen()) return true;
  // Each second of the unscaled clock, so a paused game is still checked.
  auto second = static_cast<std::int64_t>(std::floor(world.time().unscaledTime));
  // A long frame that takes the clock from 1.9 to 4.2 writes one checksum, and the next is due at
  // 5. Second 0 gets none, as lastSecond_ starts there.
  if (second <= lastSecond_) return true;
  lastSecond_ = second;
  recorder_.Checksum(frame_, StateChecksum(world, prefs, checksumObjects_));
  return true;
}

void ReplaySession::Finish(std::int64_t frames) {
  if (recorder_.IsOpen()) recorder_.Finish(frames);
}

std::string ReplaySession::SaveCopy(std::string& error) {
  if (!recorder_.IsOpen() || folder_.empty()) {
    error = playback_ ? "a replay that is playing is not recorded again" : "this run is not being recorded";
    return "";
  }
  std::string path = NewReplayPath(folder_, "saved");
  // frame_ is a number counted from 0 and SaveCopy wants a count, so stopping at frame 99 saves
  // 100 frames.
  if (!recorder_.SaveCopy(path, frame_ + 1, error)) return "";
  Log("This run's replay saved to {}", path);
  return path;
}

}  // namespace eng
