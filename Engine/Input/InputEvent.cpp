/*
 * Converts input events to one-line text and back. InputEventText and ParseInputEvent each switch
 * over the kind, and the two have to agree on the number, order and form of the fields, or a
 * written line will not read back to an equal event. Both take the kind names from one table. The
 * writer trusts the event it is given, while the parser checks the word count and each field and
 * gives either a complete event or an error message. No state is kept between calls.
 */
#include "Engine/Input/InputEvent.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "Engine/Input/Control.hpp"

namespace eng {
namespace {

using Kind = InputEvent::Kind;

// Pairs a kind with the first word of its line. The views point at string literals, so they stay
// valid for the whole run.
struct KindInfo {
  Kind kind;
  std::string_view name;
};
// KindName indexes this by the enum's number, so the rows must stay in the order of
// InputEvent::Kind; after a swap the writer would put down another kind's name. A new kind needs a
// row here and a case in both switches below.
constexpr std::array<KindInfo, 18> kKinds = {{{Kind::KeyDown, "keydown"},
                                              {Kind::KeyUp, "keyup"},
                                              {Kind::ScriptKey, "scriptkey"},
                                              {Kind::PadDown, "paddown"},
                                              {Kind::PadUp, "padup"},
                                              {Kind::PadStick, "padstick"},
                                              {Kind::PadGone, "padgone"},
                                              {Kind::MouseDown, "mousedown"},
                                              {Kind::MouseUp, "mouseup"},
                                              {Kind::MouseMove, "mousemove"},
                                              {Kind::Wheel, "wheel"},
                                              {Kind::FingerDown, "fingerdown"},
                                              {Kind::FingerMove, "fingermove"},
                                              {Kind::FingerUp, "fingerup"},
                                              {Kind::Click, "click"},
                                              {Kind::Control, "control"},
                                              {Kind::Device, "device"},
                                              {Kind::ReleaseAll, "releaseall"}}};

std::string_view KindName(Kind kind) { return kKinds[static_cast<std::size_t>(kind)].name; }

// Positions and stick values stay far inside this; anything beyond is a damaged line.
constexpr float kLargestCoordinate = 1e7f;
// InputEventText indexes this with the event's id, which the parser sets from the enum's number,
// so the order here has to follow the numbering of DeviceKind.
constexpr std::array<DeviceKind, 4> kDevices = {DeviceKind::Touch, DeviceKind::Keyboard, DeviceKind::Mouse,
                                                DeviceKind::Gamepad};

// Splits at spaces only; a tab stays part of its word. The words are views into the line, so the
// line's text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // After trailing spaces nothing is left between start and i, so no empty word is added and a
    // line of blanks gives an empty list.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word has to be a number that fits 64 bits: "12x", "+5" and "1.0" are refused.
bool ToInt(std::string_view s, std::int64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Read as float directly: the text was written as the shortest form that reads back to the same float.
bool ToFloat(std::string_view s, float& out) {
  // Refuses words such as "inf", "nan" and ".5" by their first character. "-inf" gets past this
  // test and is stopped by isfinite below.
  if (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= kLargestCoordinate;
}

// With no precision given, fmt writes the shortest digits that read back to the same float, which
// ToFloat relies on.
std::string Float(float v) { return fmt::format("{}", v); }

}  // namespace

// Expects an id that fits the kind: for Control and Device it is used as an array index without a
// check.
std::string InputEventText(const InputEvent& e) {
  std::string out(KindName(e.kind));
  // Built by appending: gcc 12 warns (-Wrestrict) about a literal put in front of a temporary string.
  auto at = [&](Vec2 p) {
    std::string text = " ";
    text += Float(p.x);
    text += ' ';
    text += Float(p.y);
    return text;
  };
  switch (e.kind) {
    case Kind::KeyDown:
      return out + " " + std::to_string(e.id) + " " + std::to_string(e.value);
    case Kind::KeyUp:
    case Kind::ScriptKey:
    case Kind::PadGone:
    case Kind::FingerUp:
      return out + " " + std::to_string(e.id);
    case Kind::PadDown:
    case Kind::PadUp:
      return out + " " + std::to_string(e.id) + " " + std::to_string(e.value);
    case Kind::PadStick:
      return out + " " + std::to_string(e.id) + " " + Float(e.at.x);
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
      return out + at(e.at);
    case Kind::Wheel:
      // The second point is written only when value is set, so the number of words alone tells the
      // parser whether a mouse position was given: "wheel 0 1" or "wheel 0 1 640 360".
      return out + at(e.at) + (e.value ? at(e.at2) : "");
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::Click:
      return out + " " + std::to_string(e.id) + at(e.at);
    case Kind::Control:
      return out + " " + std::string(ControlName(kAllControls[static_cast<std::size_t>(e.id)])) + " " +
             std::to_string(e.value);
    case Kind::Device:
      return out + " " + std::string(DeviceKindName(kDevices[static_cast<std::size_t>(e.id)]));
    case Kind::ReleaseAll:
      return out;
  }
  // Reached only by a kind outside the enum, as each listed case returns.
  return out;
}

// On failure the half-filled event is dropped and only the error is handed out; on success the
// error string is left as it was.
std::optional<InputEvent> ParseInputEvent(std::string_view line, std::string& error) {
  std::vector<std::string_view> w = Words(line);
  if (w.empty()) {
    error = "an empty input event";
    return std::nullopt;
  }
  InputEvent e;
  const KindInfo* info = nullptr;
  for (const KindInfo& k : kKinds)
    if (k.name == w[0]) info = &k;
  if (!info) {
    std::string what(1, '\'');
    what.append(w[0]).append("' is not a kind of input event");
    error = std::move(what);
    return std::nullopt;
  }
  e.kind = info->kind;
  auto fail = [&](const char* what) -> std::optional<InputEvent> {
    error = std::string(info->name) + ": " + what;
    return std::nullopt;
  };
  // Counts the fields after the kind's name. It has to come first in each condition below, because
  // the reads of w[1] and beyond are not bounds-checked.
  auto count = [&](size_t n) { return w.size() == n + 1; };
  auto point = [&](size_t i, Vec2& p) { return ToFloat(w[i], p.x) && ToFloat(w[i + 1], p.y); };
  // Read as 64 bits and range-checked before it is narrowed to int, so 4294967296 is refused
  // instead of turning into 0.
  std::int64_t flag = 0;
  switch (e.kind) {
    case Kind::KeyDown:
      if (!count(2) || !ToInt(w[1], e.id) || !ToInt(w[2], flag) || (flag != 0 && flag != 1))
        return fail("expected a key code and 0 or 1");
      e.value = int(flag);
      return e;
    case Kind::KeyUp:
    case Kind::ScriptKey:
    case Kind::PadGone:
    case Kind::FingerUp:
      if (!count(1) || !ToInt(w[1], e.id)) return fail("expected one whole number");
      return e;
    case Kind::PadDown:
    case Kind::PadUp:
      if (!count(2) || !ToInt(w[1], e.id) || !ToInt(w[2], flag) || flag < 0 || flag > 255)
        return fail("expected a pad and a button");
      e.value = int(flag);
      return e;
    case Kind::PadStick:
      // A stick has a tighter limit than other coordinates: "padstick -1 -0.75" passes and
      // "padstick -1 1.5" fails.
      if (!count(2) || !ToInt(w[1], e.id) || !ToFloat(w[2], e.at.x) || std::fabs(e.at.x) > 1)
        return fail("expected a pad and a stick position from -1 to 1");
      return e;
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove:
      if (!count(2) || !point(1, e.at)) return fail("expected a position");
      return e;
    case Kind::Wheel:
      // Two or four fields are accepted; three would be half a position.
      if (!(count(2) || count(4)) || !point(1, e.at) || (count(4) && !point(3, e.at2)))
        return fail("expected notches and perhaps a position");
      e.value = count(4) ? 1 : 0;
      return e;
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::Click:
      if (!count(3) || !ToInt(w[1], e.id) || !point(2, e.at)) return fail("expected a pointer and a position");
      return e;
    case Kind::Control: {
      // The count is tested before the name is looked up, so a line without fields never reaches
      // w[1].
      std::optional<Control> c = count(2) ? ControlFromName(w[1]) : std::nullopt;
      if (!c || !ToInt(w[2], flag) || (flag != 0 && flag != 1)) return fail("expected a control and 0 or 1");
      e.id = static_cast<std::int64_t>(*c);
      e.value = int(flag);
      return e;
    }
    case Kind::Device: {
      std::optional<DeviceKind> d = count(1) ? DeviceKindFromName(w[1]) : std::nullopt;
      if (!d) return fail("expected touch, keyboard, mouse or gamepad");
      // Stored as the enum's number, the same form in which the writer reads it back.
      e.id = static_cast<std::int64_t>(*d);
      return e;
    }
    case Kind::ReleaseAll:
      if (!count(0)) return fail("takes nothing after it");
      return e;
  }
  return fail("unknown");
}

}  // namespace eng
