/*
 * Reads a text script into a list of timed actions and plays them into a ScriptSink as the clock
 * advances. Parse checks each line, expands repeats into single actions and sorts everything by
 * time. Update walks that list with next_, which never goes back during play, and keeps the
 * releases owed by taps and clicks for the following call.
 */
#include "Engine/App/ScriptedInput.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/App/DecimalNumber.hpp"
#include "Engine/App/InputFile.hpp"

namespace eng {
namespace {

// A time on the script's clock: plain decimal seconds, 0 up to kMaxScriptTime.
bool ToTime(const std::string& s, double& out) {
  return ParseDecimal(s, out, /*allowSign=*/false) && out <= ScriptedInput::kMaxScriptTime;
}

// A spawn coordinate: within the part of the world a level can reach.
bool ToCoordinate(const std::string& s, float& out) {
  double value = 0;
  // The range is checked on the double, before narrowing to float can round the value.
  if (!ParseDecimal(s, value) || std::fabs(value) > ScriptedInput::kMaxSpawnCoordinate) return false;
  out = float(value);
  return true;
}

}  // namespace

bool IsScriptControlName(const std::string& name) {
  static const std::array<const char*, 9> names = {"Left",     "Right", "Jump", "Slide", "Attack",
                                                   "Interact", "M1",    "M2",   "Pause"};
  // The match is exact, including case: "Jump" is accepted and "jump" is refused.
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool IsScriptAppEventName(const std::string& name) {
  return name == "focus-lost" || name == "focus-gained" || name == "background" || name == "foreground";
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  // The reader recordings use too, within the script's own cap.
  std::string text;
  return ReadInputFile(path, kMaxFileBytes, "input script", text, error) && Parse(text, error);
}

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  // A failed parse leaves the lines accepted so far in actions_, not yet sorted, so a script must
  // not be played after a false result.
  actions_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // getline splits at the newline and leaves the carriage return of a Windows line ending. A
    // click takes its name from the raw line, where that character would become part of the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The empty test has to come first, as w[0] does not exist on a blank line. Comparing the
    // first word lets a comment be indented.
    if (w.empty() || w[0][0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(number) + ": " + why + " (" + line + ")";
      return false;
    };
    if (w.size() < 3) return fail("expected: TIME ACTION ARGUMENT");
    const std::string& verb = w[1];
    // "T" or "A-B/P"
    std::vector<double> times;
    if (auto slash = w[0].find('/'); slash != std::string::npos) {
      auto dash = w[0].find('-');
      double a = 0, b = 0, p = 0;
      // "1-3/0.5" splits into A = 1, B = 3 and P = 0.5. The dash must come before the slash, and a
      // period of zero is refused before it is used as a divisor.
      if (dash == std::string::npos || dash > slash || !ToTime(w[0].substr(0, dash), a) ||
          !ToTime(w[0].substr(dash + 1, slash - dash - 1), b) || !ToTime(w[0].substr(slash + 1), p) || p <= 0 || b < a)
        return fail("a repeat is written A-B/P in decimal seconds with 0 <= A <= B <= " +
                    std::to_string(int64_t(kMaxScriptTime)) + " and P > 0");
      if (verb != "tap") return fail("only taps repeat");
      // Counted before anything is kept, so a tiny period is refused rather than filling memory.
      double count = std::floor((b - a + 1e-9) / p) + 1;
      // Compared as doubles, because a tiny period can give a count too large for an integer. The
      // subtraction cannot wrap, as actions_ never grows beyond kMaxActions.
      if (count > double(kMaxActions - actions_.size()))
        return fail("the script asks for more than " + std::to_string(kMaxActions) + " actions in all");
      // Each time is worked out from A, not by adding P repeatedly, so rounding errors do not
      // build up over a long repeat.
      for (int64_t k = 0; k < int64_t(count); ++k) times.push_back(a + p * double(k));
    } else {
      double t = 0;
      if (!ToTime(w[0], t))
        return fail("the time must be a decimal number of seconds from 0 to " +
                    std::to_string(int64_t(kMaxScriptTime)));
      if (actions_.size() >= kMaxActions)
        return fail("the script asks for more than " + std::to_string(kMaxActions) + " actions in all");
      times.push_back(t);
    }
    ScriptAction action;
    action.target = w[2];
    if (verb == "press" || verb == "release" || verb == "tap") {
      if (!IsScriptControlName(w[2])) return fail("unknown control '" + w[2] + "'");
      action.kind = verb == "press"     ? ScriptAction::Kind::Press
                    : verb == "release" ? ScriptAction::Kind::Release
                                        : ScriptAction::Kind::Tap;
    } else if (verb == "click") {
      action.kind = ScriptAction::Kind::Click;
      // Object names may contain spaces: the rest of the line is the name.
      auto pos = line.find("click");
      action.target = line.substr(pos + 5);
      action.target.erase(0, action.target.find_first_not_of(" \t"));
      action.target.erase(action.target.find_last_not_of(" \t") + 1);
    } else if (verb == "app") {
      if (w.size() != 3 || !IsScriptAppEventName(w[2]))
        return fail("app takes focus-lost, focus-gained, background or foreground");
      action.kind = ScriptAction::Kind::App;
    } else if (verb == "key") {
      action.kind = ScriptAction::Kind::Key;
    } else if (verb == "spawn") {
      action.kind = ScriptAction::Kind::Spawn;
      // Five words carry both coordinates and three carry none, which leaves `at` empty. Four, a
      // lone X, is refused.
      if (w.size() == 5) {
        float x = 0, y = 0;
        if (!ToCoordinate(w[3], x) || !ToCoordinate(w[4], y))
          return fail("spawn takes NAME [X Y], X and Y decimal numbers from -" +
                      std::to_string(int64_t(kMaxSpawnCoordinate)) + " to " +
                      std::to_string(int64_t(kMaxSpawnCoordinate)));
        action.at = Vec2{x, y};
      } else if (w.size() != 3) {
        return fail("spawn takes NAME [X Y]");
      }
    } else {
      return fail("unknown action '" + verb + "'");
    }
    for (double t : times) {
      action.time = t;
      actions_.push_back(action);
    }
  }
  // Stable, so actions with equal times run in the order the script lists them; a release written
  // after a press at the same second must not overtake it.
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return true;
}

void ScriptedInput::Update(double now, ScriptSink& sink) {
  std::vector<Pending> releases;
  // Emptying the member first means taps fired below queue their releases for the next call, not
  // this one. Sending the old releases before new actions lets a control tapped on two frames
  // running go up in between.
  releases.swap(pendingReleases_);
  for (auto& r : releases) {
    if (r.click)
      sink.ClickUp(r.target);
    else
      sink.SetControl(r.target, false);
  }
  // The margin lets an action due at 2 s fire on a frame whose summed clock reads a hair under 2.
  // After a long frame, all the overdue actions fire in this one call, in order.
  while (next_ < actions_.size() && actions_[next_].time <= now + 1e-9) {
    const ScriptAction& a = actions_[next_++];
    switch (a.kind) {
      case ScriptAction::Kind::Press:
        sink.SetControl(a.target, true);
        break;
      case ScriptAction::Kind::Release:
        sink.SetControl(a.target, false);
        break;
      case ScriptAction::Kind::Tap:
        sink.SetControl(a.target, true);
        // The flag tells the next Update which kind of release is owed: false lifts a control,
        // true ends a click.
        pendingReleases_.push_back({false, a.target});
        break;
      case ScriptAction::Kind::Click:
        sink.ClickDown(a.target);
        pendingReleases_.push_back({true, a.target});
        break;
      case ScriptAction::Kind::Key:
        sink.Key(a.target);
        break;
      case ScriptAction::Kind::Spawn:
        sink.Spawn(a.target, a.at);
        break;
      case ScriptAction::Kind::App:
        sink.AppEvent(a.target);
        break;
    }
  }
}

}  // namespace eng
