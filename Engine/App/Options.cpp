/*
 * Turns the command line into an Options value and applies the preferences it presets.
 * ParseOptions walks the arguments once, checks each number as it reads it, and at the end refuses
 * options that clash with playing a recording. Failures travel as nullopt with a message in the
 * caller's error string; nothing here prints or exits. The presets are only collected during
 * parsing, and the caller hands them one at a time to ApplyPresetPreference once it has a store.
 */
#include "Engine/App/Options.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Engine/App/DecimalNumber.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"

namespace eng {
namespace {

// The whole string must be one number: from_chars stops at the first character it cannot use, so
// "12a" fails the end check, and empty or overflowing text fails through ec. A leading minus is
// accepted, a plus or a space is not.
bool ParseInt64(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A --set value that reads as a float: decimal, with a point, within a float's range.
bool ParseFloatPreset(const std::string& s, float& out) {
  // Parsed as a double first, so that a value too large for a float can be told apart from text
  // that is no number. Converting before the range check would be undefined for such a value.
  double value = 0;
  if (s.find('.') == std::string::npos || !ParseDecimal(s, value)) return false;
  if (std::fabs(value) > double(std::numeric_limits<float>::max())) return false;
  out = float(value);
  return true;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is
// not a whole number. Both sides must be from 16 to 8192, and w and h are written only on success,
// so a refused size leaves the defaults alone.
bool ParseSize(const std::string& s, int& w, int& h) {
  auto x = s.find('x');
  if (x == std::string::npos) return false;
  int64_t a = 0;
  int64_t b = 0;
  if (!ParseInt64(s.substr(0, x), a) || !ParseInt64(s.substr(x + 1), b)) return false;
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Long enough for any soak run; short enough that frames counted at 1000 per second stay exact.
constexpr double kMaxSeconds = 1e6;

}  // namespace

// The type comes from the text, tried from narrowest to widest: "42" is stored as int, "1.5" as
// float, "1.2.3" as text. A whole number outside 32 bits, such as "3000000000", has no point and
// so ends up as text too. An empty value skips the number tests and is stored as empty text.
void ApplyPresetPreference(PreferenceStore& store, const PresetPreference& p) {
  const std::string& v = p.value;
  if (!p.forceText && !v.empty()) {
    int64_t asInt = 0;
    if (ParseInt64(v, asInt) && asInt >= INT32_MIN && asInt <= INT32_MAX) {
      store.SetInt(p.key, int32_t(asInt));
      return;
    }
    float asFloat = 0;
    if (ParseFloatPreset(v, asFloat)) {
      store.SetFloat(p.key, asFloat);
      return;
    }
  }
  store.SetString(p.key, v);
}

const char* OptionsHelp() {
  return R"(Usage: shardfall [options]
  --headless            no window and no audio device; fixed frame time; runs as fast as the CPU allows
  --fps N               frame rate of a headless run (default 60)
  --scene NAME          start in that scene (stage, hideout, village and dungeon scenes are entered
                        through the run-start scene, as a run enters them)
  --dev                 developer mode: developer keys and test inputs work
  --seconds S           quit after S seconds of game time
  --frames N            quit after N frames
  --seed N              seed of the random source (default: from the clock, logged at start)
  --prefs PATH          the preference store file (default: in the per-user data folder)
  --set KEY=VALUE       write a preference before start (int, float with a '.', else text); repeatable
  --set-text KEY=VALUE  write a text preference before start; repeatable
  --input FILE          scripted input (see README)
  --screenshot FILE     write a PNG of the last frame (also headless)
  --size WxH            size of the headless screenshot (default 1280x720)
  --report FILE         write a JSON report at exit
  --dump NAME           add every object with that name or tag to the report's "dump"; repeatable
  --clear-tag TAG       remove every object with that tag as each scene loads (walk a level
                        without its enemies, say); repeatable
  --content DIR         the content folder
  --replay FILE         play a recorded run back (every run is recorded in the data folder's
                        "replays"); the recording sets the seed, scene, preferences and input
  --replay-last         play back the newest run's recording
  --help                this text
)";
}

// Starts at 1 to skip the program's name. A later use of a single-valued option replaces the
// earlier one, while presets, dump names and clear tags add up. Asking for help does not stop the
// loop, so a bad option after it is still an error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Fetches an option's value and moves i past it, so the loop does not read the value again as
    // an option. On failure it has already set the error, and the caller only returns nullopt.
    auto next = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless")
      o.headless = true;
    else if (arg == "--dev")
      o.dev = true;
    else if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--fps") {
      int64_t n = 0;
      if (!next(v)) return std::nullopt;
      // The comma operator sets the message first and then yields nullopt as the return value; the
      // other range checks below use the same form.
      if (!ParseInt64(v, n) || n < 1 || n > 1000)
        return error = "--fps takes a whole number from 1 to 1000", std::nullopt;
      o.fps = int(n);
    } else if (arg == "--scene") {
      if (!next(o.scene)) return std::nullopt;
    } else if (arg == "--seconds") {
      double s = 0;
      if (!next(v)) return std::nullopt;
      // The sign is refused in the parser, so only the upper limit needs a test here. A value of 0
      // is accepted and differs from leaving the option out, which keeps o.seconds empty.
      if (!ParseDecimal(v, s, /*allowSign=*/false) || s > kMaxSeconds)
        return error = "--seconds takes a decimal number of seconds from 0 to 1000000 (not " + v + ")", std::nullopt;
      o.seconds = s;
    } else if (arg == "--frames") {
      int64_t n = 0;
      if (!next(v)) return std::nullopt;
      if (!ParseInt64(v, n) || n < 0) return error = "--frames takes a whole number", std::nullopt;
      o.frames = n;
    } else if (arg == "--seed") {
      int64_t n = 0;
      if (!next(v)) return std::nullopt;
      if (!ParseInt64(v, n)) return error = "--seed takes a whole number", std::nullopt;
      // The seed is read as signed and kept as the same 64 bits, so -1 becomes
      // 18446744073709551615.
      o.seed = uint64_t(n);
    } else if (arg == "--prefs") {
      if (!next(o.prefsPath)) return std::nullopt;
    } else if (arg == "--set" || arg == "--set-text") {
      if (!next(v)) return std::nullopt;
      // Only the first '=' separates, so "a=b=c" sets key "a" to "b=c". An empty value is allowed,
      // an empty key is not.
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return error = arg + " takes KEY=VALUE", std::nullopt;
      PresetPreference preset{v.substr(0, eq), v.substr(eq + 1), arg == "--set-text"};
      float asFloat = 0;
      double asNumber = 0;
      // A number with a point that no float can hold would otherwise fall through to text in
      // ApplyPresetPreference. It is reported here instead, and --set-text still stores such a
      // value as written.
      if (!preset.forceText && preset.value.find('.') != std::string::npos && ParseDecimal(preset.value, asNumber) &&
          !ParseFloatPreset(preset.value, asFloat))
        return error = arg + " " + v + ": the number is beyond a float's range", std::nullopt;
      o.presets.push_back(std::move(preset));
    } else if (arg == "--input") {
      if (!next(o.inputFile)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!next(o.screenshotFile)) return std::nullopt;
    } else if (arg == "--report") {
      if (!next(o.reportFile)) return std::nullopt;
    } else if (arg == "--dump") {
      if (!next(v)) return std::nullopt;
      o.dumpNames.push_back(v);
    } else if (arg == "--clear-tag") {
      if (!next(v)) return std::nullopt;
      o.clearTags.push_back(v);
    } else if (arg == "--size") {
      if (!next(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) return error = "--size takes WxH, for example 1280x720", std::nullopt;
      o.sizeGiven = true;
    } else if (arg == "--content") {
      if (!next(o.contentRoot)) return std::nullopt;
    } else if (arg == "--replay") {
      if (!next(o.replayFile)) return std::nullopt;
    } else if (arg == "--replay-last") {
      o.replayLast = true;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // Runs after the loop, so the order of the options does not matter. Only the first clash found
  // is named, and presets from --set-text are also reported as "--set".
  if (!o.replayFile.empty() || o.replayLast) {
    // A recording says how its run started; an option that would change that would only make it diverge.
    const char* clash = !o.replayFile.empty() && o.replayLast ? "--replay-last"
                        : !o.inputFile.empty()                ? "--input"
                        : !o.scene.empty()                    ? "--scene"
                        : !o.presets.empty()                  ? "--set"
                        : o.dev                               ? "--dev"
                        : !o.clearTags.empty()                ? "--clear-tag"
                        : o.fps != 60                         ? "--fps"
                                                              : nullptr;
    if (clash) {
      error = std::string("--replay plays a recorded run as it started: ") + clash + " cannot be given with it";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace eng
