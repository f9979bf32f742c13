/*
 * Reads a recorded run from its text form into a Replay, and holds the escaping that reader and
 * writer share. LoadFile fetches the file and passes its text to Parse, which moves one way
 * through the magic line, the header up to "begin", the frame lines and the "end" line. Successive
 * lines with the same frame number gather in one ReplayFrame, so frames stays sorted without
 * repeats. The object counts as a whole recording only when Parse returns true; after a failure it
 * holds whatever was read up to the bad line.
 */
#include "Engine/App/Replay.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "Engine/App/InputFile.hpp"

namespace eng {
namespace {

// Runs of spaces count as one separator, so no word is ever empty. The words are views into the
// caller's line and are valid only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The type of out sets the range: a value past 32 bits fails for an int32_t, and a minus sign
// fails for an unsigned type such as the seed's.
template <typename Int>
bool ToInt(std::string_view s, Int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// The first-character test turns away "inf", "nan" and ".5" before parsing. "-inf" gets past it
// and is caught by isfinite. The limit applies to the magnitude, so callers that need a value of 0
// or more must test the sign themselves.
bool ToFloat(std::string_view s, float& out, float limit) {
  if (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

bool IsAppEvent(std::string_view name) {
  return name == "focus-lost" || name == "focus-gained" || name == "background" || name == "foreground";
}

constexpr std::string_view kMagic = "shardfall-replay";
// A step longer than the world's own clamp (a third of a second) is never needed; zero is a frame while paused.
constexpr float kLongestStep = 1.0f;

}  // namespace

// Output never holds a space or line break, so each text stays one word for the parser. For
// example "a b" becomes "a%20b" and "50%" becomes "50%25". Since an escape is three characters
// long, no other text can come out as the lone '%' that means empty.
std::string EscapeReplayText(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type matters: as negative chars, bytes of 0x80 and above would pass the control
  // character test and index kHex out of bounds.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == '%' || c == 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out.empty() ? "%" : out;  // a lone '%' is the empty text
}

std::optional<std::string> UnescapeReplayText(const std::string& text) {
  if (text == "%") return std::string();
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%20" has its last digit at index 2 of 3 and passes,
    // while "a%2" stops one short and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += char(value);
    i += 2;
  }
  return out;
}

bool Replay::LoadFile(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadInputFile(path, kMaxFileBytes, "replay", text, error)) return false;
  if (!Parse(text, error)) {
    error = "replay " + path + ": " + error;
    return false;
  }
  return true;
}

// Starts from a fresh Replay, so nothing from an earlier parse remains and header lines that are
// left out keep their defaults.
bool Replay::Parse(const std::string& text, std::string& error) {
  *this = Replay();
  size_t lineNo = 0, pos = 0;
  bool begun = false, ended = false, sawVersion = false, sawSeed = false, sawMagic = false;
  bool lastLineCut = false;  // the line being read is the last one and has no end
  // Builds the message from the current line number and returns false, so each check can report
  // and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    // A file cut off in the middle of a line (a run that stopped while writing) says so, not only what the half line
    // lacks.
    if (lastLineCut) error += " (the file ends in the middle of this line: cut short)";
    return false;
  };
  while (pos < text.size()) {
    // A last line without a line break is still parsed; pos then ends one past the text and stops
    // the loop. An "end" line cut only of its line break is therefore accepted.
    size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) {
      eol = text.size();
      lastLineCut = true;
    }
    std::string_view line(text.data() + pos, eol - pos);
    pos = eol + 1;
    // Counted before empty lines are skipped, so the number in an error matches what an editor
    // shows.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (ended) return fail("text after the \"end\" line");
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    if (!sawMagic) {
      sawMagic = true;
      int format = 0;
      if (w.size() != 2 || w[0] != kMagic || !ToInt(w[1], format))
        return fail("not a replay (no \"shardfall-replay\")");
      if (format != kFormat)
        return fail("a replay of format " + std::string(w[1]) + "; this build reads format " + std::to_string(kFormat));
      continue;
    }
    if (!begun) {
      const std::string_view key = w[0];
      // Reads a header line of exactly one key and one escaped text. The target is written only
      // when the text unescapes.
      auto text1 = [&](std::string& out) {
        if (w.size() != 2) return false;
        auto t = UnescapeReplayText(std::string(w[1]));
        if (!t) return false;
        out = *t;
        return true;
      };
      if (key == "version") {
        if (!text1(version)) return fail("\"version\" takes one text");
        sawVersion = true;
      } else if (key == "seed") {
        if (w.size() != 2 || !ToInt(w[1], seed)) return fail("\"seed\" takes a whole number");
        sawSeed = true;
      } else if (key == "scene") {
        if (!text1(scene)) return fail("\"scene\" takes one name");
        // The recorder writes "-" for a run that named no scene, since a missing word would fail
        // the count in text1.
        if (scene == "-") scene.clear();
      } else if (key == "dev") {
        if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("\"dev\" takes 0 or 1");
        developerMode = w[1] == "1";
      } else if (key == "fps") {
        if (w.size() != 2 || !ToInt(w[1], fps) || fps < 0 || fps > 1000) return fail("\"fps\" takes 0 to 1000");
      } else if (key == "size") {
        if (w.size() != 3 || !ToInt(w[1], width) || !ToInt(w[2], height) || width < 1 || height < 1 || width > 16384 ||
            height > 16384)
          return fail("\"size\" takes a width and a height from 1 to 16384");
      } else if (key == "cleartag") {
        std::string tag;
        if (!text1(tag)) return fail("\"cleartag\" takes one tag");
        clearTags.push_back(tag);
      } else if (key == "pref") {
        if (w.size() != 4) return fail("\"pref\" takes a type, a key and a value");
        auto k = UnescapeReplayText(std::string(w[2]));
        auto v = UnescapeReplayText(std::string(w[3]));
        // An empty value is legal and arrives as "%"; an empty key is not.
        if (!k || !v || k->empty()) return fail("\"pref\": a damaged key or value");
        PreferenceEntry entry{*k, 0};
        if (w[1] == "int") {
          std::int32_t i = 0;
          if (!ToInt(std::string_view(*v), i)) return fail("\"pref int\": not a whole number");
          entry.value = i;
        } else if (w[1] == "float") {
          float f = 0;
          if (!ToFloat(*v, f, 3.4e38f)) return fail("\"pref float\": not a number");
          entry.value = f;
        } else if (w[1] == "text") {
          entry.value = *v;
        } else {
          return fail("\"pref\" types are int, float and text");
        }
        prefs.push_back(std::move(entry));
      } else if (key == "begin") {
        if (w.size() != 1) return fail("\"begin\" takes nothing after it");
        // Only these two are required. A file without a "size" or "fps" line, for instance, still
        // loads with the defaults.
        if (!sawVersion || !sawSeed) return fail("the header lacks its \"version\" or \"seed\"");
        begun = true;
      } else {
        // Built by appending: gcc 12 warns (-Wrestrict) about a literal put in front of a temporary string.
        std::string what = "'";
        what += key;
        return fail(what + "' is not a line of a replay's header");
      }
      continue;
    }
    if (w[0] == "end") {
      std::int64_t count = 0;
      if (w.size() != 2 || !ToInt(w[1], count) || count < 0 || count > kMaxFrames)
        return fail("\"end\" takes the number of frames");
      // The count may equal the last frame number: with a last entry at frame 9, "end 9" and "end
      // 10" pass and "end 8" fails.
      if (!frames.empty() && count < frames.back().frame) return fail("\"end\" comes before the last frame");
      frameCount = count;
      ended = true;
      continue;
    }
    std::int64_t frame = 0;
    if (w.size() < 2 || !ToInt(w[0], frame) || frame < 0 || frame >= kMaxFrames)
      return fail("expected \"<frame> <what>\"");
    if (!frames.empty() && frame < frames.back().frame)
      return fail("frame " + std::to_string(frame) + " after frame " + std::to_string(frames.back().frame));
    // A new record starts only when the number changes. With equal numbers allowed and smaller
    // ones refused above, looking at the last record is enough to find the right one.
    if (frames.empty() || frames.back().frame != frame) {
      frames.emplace_back();
      frames.back().frame = frame;
    }
    ReplayFrame& f = frames.back();
    const std::string_view verb = w[1];
    if (verb == "dt") {
      float dt = 0;
      if (w.size() != 3 || !ToFloat(w[2], dt, kLongestStep) || dt < 0) return fail("\"dt\" takes a step from 0 to 1 s");
      // A frame takes one step at most, and nothing may follow its checksum, which describes the
      // state after the frame ran.
      if (f.dt || f.checksum) return fail("a second \"dt\", or one after the checksum, in one frame");
      f.dt = dt;
    } else if (verb == "in") {
      std::string eventError;
      // The event's own text may contain spaces, so it is cut from the raw line instead of put
      // together from words. The frame number comes first and holds no letters, so the first " in
      // " is the verb; the 4 skips it and its spaces.
      size_t start = line.find(" in ") + 4;
      std::optional<InputEvent> e = ParseInputEvent(line.substr(start), eventError);
      if (!e) return fail(eventError);
      if (f.checksum) return fail("input after the frame's checksum");
      f.entries.push_back(ReplayEntry{ReplayEntry::Kind::Input, *e, "", std::nullopt});
    } else if (verb == "app") {
      if (w.size() != 3 || !IsAppEvent(w[2]))
        return fail("\"app\" takes focus-lost, focus-gained, background or foreground");
      if (f.checksum) return fail("input after the frame's checksum");
      f.entries.push_back(ReplayEntry{ReplayEntry::Kind::App, {}, std::string(w[2]), std::nullopt});
    } else if (verb == "spawn") {
      // Three words mean a name alone, five a name with x and y; four would be half a position and
      // is refused. The count is tested first so that w[2] is not read on a shorter line.
      std::optional<std::string> name =
          w.size() == 3 || w.size() == 5 ? UnescapeReplayText(std::string(w[2])) : std::nullopt;
      if (!name || name->empty()) return fail("\"spawn\" takes a name and perhaps a position");
      std::optional<Vec2> at;
      if (w.size() == 5) {
        Vec2 p;
        if (!ToFloat(w[3], p.x, 1e6f) || !ToFloat(w[4], p.y, 1e6f)) return fail("\"spawn\": a position within 1000000");
        at = p;
      }
      if (f.checksum) return fail("input after the frame's checksum");
      f.entries.push_back(ReplayEntry{ReplayEntry::Kind::Spawn, {}, *name, at});
    } else if (verb == "sum") {
      std::uint64_t sum = 0;
      // The placeholder result keeps a line with the wrong word count from reading w[2]. Exactly
      // 16 digits make 64 bits, so the value cannot overflow, and a checksum that lost digits is
      // not taken for a smaller number.
      auto [end, ec] = w.size() == 3 ? std::from_chars(w[2].data(), w[2].data() + w[2].size(), sum, 16)
                                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
      if (w.size() != 3 || w[2].size() != 16 || ec != std::errc() || end != w[2].data() + w[2].size())
        return fail("\"sum\" takes 16 hexadecimal digits");
      if (f.checksum) return fail("two checksums for one frame");
      f.checksum = sum;
    } else {
      std::string what = "'";
      what += verb;
      return fail(what + "' is not a line of a replay");
    }
  }
  // Checked from the earliest missing part to the latest, so the message names the first thing the
  // file lacks. A file without "end" is refused even when each of its lines was good.
  if (!sawMagic) return fail("an empty file, not a replay");
  if (!begun) return fail("the file ends inside its header (no \"begin\")");
  if (!ended) return fail("the file ends without its \"end\" line: cut short (the run that wrote it did not finish)");
  return true;
}

}  // namespace eng
