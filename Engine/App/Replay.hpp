#pragma once
// A recording of one run: everything the run started from and everything that
// reached it from outside, stamped by frame, so playing it back gives the same
// run, frame by frame.
//
// The file is text, one item a line:
//   shardfall-replay 1
//   version <build>          the build that recorded it; another build refuses it
//   seed <n>
//   scene <name>             the scene asked for on the command line ("-": the opening scene)
//   dev 0|1
//   fps <n>                  a headless run's frame rate (0: a window's run)
//   size <w> <h>             output pixels, the space pointer positions are in
//   cleartag <tag>           repeatable
//   pref int|float|text <key> <value>   every preference the run started with
//   begin
//   <frame> dt <seconds>     that frame's time step, and every later frame's until the next
//   <frame> in <event>       input as it reached the game (InputEvent.hpp's text form)
//   <frame> app <event>      focus-lost, focus-gained, background, foreground
//   <frame> spawn <name> [<x> <y>] a copy an input script asked for
//   <frame> sum <16 hex digits>    the state checksum after that frame (StateChecksum.hpp)
//   end <frames>
// Keys, names and texts are written with '%' escapes for '%', spaces and
// control characters. Frames count from 0: "<frame>" is the world's frame
// count before that frame ran.
//
// A hand-written input script (ScriptedInput.hpp) keeps seconds; a recording
// keeps frames. Both are read through the same line reader (ReadInputFile)
// within the same limits, and a script's actions become the same input events
// (InputEvent) when they play.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Input/InputEvent.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"

namespace eng {

struct ReplayEntry {
  enum class Kind { Input, App, Spawn };
  Kind kind = Kind::Input;
  InputEvent input;
  std::string text;        // the app event, or the spawned template's path
  std::optional<Vec2> at;  // where a copy was asked for (else in front of the player)
};

struct ReplayFrame {
  std::int64_t frame = 0;
  std::optional<float> dt;  // a new time step from this frame on
  std::vector<ReplayEntry> entries;
  std::optional<std::uint64_t> checksum;
};

class Replay {
 public:
  static constexpr int kFormat = 1;
  static constexpr std::size_t kMaxFileBytes = std::size_t(256) * 1024 * 1024;
  static constexpr std::int64_t kMaxFrames = std::int64_t(1) << 31;

  std::string version;
  std::uint64_t seed = 0;
  std::string scene;  // empty: the opening scene
  bool developerMode = false;
  int fps = 0;
  int width = 1280, height = 720;
  std::vector<std::string> clearTags;
  std::vector<PreferenceEntry> prefs;
  // Only the frames that carry something, in order.
  std::vector<ReplayFrame> frames;
  std::int64_t frameCount = 0;

  // False with `error` naming the line ("line 12: ...") for a file that is not
  // a whole recording: another format, a damaged line, frames out of order,
  // or no "end" line (the run that wrote it did not finish).
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);
};

// The escapes of the file's texts.
std::string EscapeReplayText(const std::string& text);
std::optional<std::string> UnescapeReplayText(const std::string& text);

}  // namespace eng
