#pragma once
// The command line. These options are the contract that automated checks and
// scenario tests rely on; keep them stable and in step with the README.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct PresetPreference {
  std::string key;
  std::string value;
  bool forceText = false;  // --set-text
};

struct Options {
  bool headless = false;
  int fps = 60;
  std::string scene;  // empty: the opening scene
  bool dev = false;
  std::optional<double> seconds;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::string prefsPath;
  std::vector<PresetPreference> presets;
  std::string inputFile;
  std::string screenshotFile;
  std::string reportFile;
  std::vector<std::string> dumpNames;
  std::vector<std::string> clearTags;  // objects with these tags go as each scene loads
  int width = 1280;
  int height = 720;
  std::string contentRoot;  // defaults to the Content folder next to the sources or the executable
  // Plays a recording back instead of a new run (Replay.hpp): the file, or the newest run's recording.
  std::string replayFile;
  bool replayLast = false;
  bool sizeGiven = false;
  bool help = false;
};

class PreferenceStore;
// "--set KEY=VALUE": an integer is stored as int, a number with a decimal
// point as float, anything else as text; "--set-text" always stores text.
void ApplyPresetPreference(PreferenceStore& store, const PresetPreference& preset);

// Parses argv; on an error returns nullopt and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* OptionsHelp();

}  // namespace eng
