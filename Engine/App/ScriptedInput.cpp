#include "Engine/App/ScriptedInput.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

}  // namespace

bool IsScriptControlName(const std::string& name) {
  static const std::array<const char*, 9> names = {"Left",     "Right", "Jump", "Slide", "Attack",
                                                   "Interact", "M1",    "M2",   "Pause"};
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

bool ScriptedInput::Parse(const std::string& text, std::string& error) {
  actions_.clear();
  next_ = 0;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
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
      auto dash = w[0].find('-', 1);
      double a = 0, b = 0, p = 0;
      if (dash == std::string::npos || dash > slash || !ToDouble(w[0].substr(0, dash), a) ||
          !ToDouble(w[0].substr(dash + 1, slash - dash - 1), b) || !ToDouble(w[0].substr(slash + 1), p) || p <= 0 ||
          b < a)
        return fail("a repeat is written A-B/P with A <= B and P > 0");
      if (verb != "tap") return fail("only taps repeat");
      for (int k = 0;; ++k) {
        double t = a + p * k;
        if (t > b + 1e-9) break;
        times.push_back(t);
        if (times.size() > 1000000) return fail("too many repeats");
      }
    } else {
      double t = 0;
      if (!ToDouble(w[0], t) || t < 0) return fail("the time must be a number of seconds");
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
    } else if (verb == "key") {
      action.kind = ScriptAction::Kind::Key;
    } else if (verb == "spawn") {
      action.kind = ScriptAction::Kind::Spawn;
      if (w.size() == 5) {
        double x = 0, y = 0;
        if (!ToDouble(w[3], x) || !ToDouble(w[4], y)) return fail("spawn takes NAME [X Y]");
        action.at = Vec2{float(x), float(y)};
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
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
  return true;
}

void ScriptedInput::Update(double now, ScriptSink& sink) {
  std::vector<Pending> releases;
  releases.swap(pendingReleases_);
  for (auto& r : releases) {
    if (r.click)
      sink.ClickUp(r.target);
    else
      sink.SetControl(r.target, false);
  }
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
    }
  }
}

}  // namespace eng
