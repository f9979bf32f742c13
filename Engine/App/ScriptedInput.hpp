#pragma once
// Scripted input for headless runs and scenario tests, one action per line:
//   T press C          hold control C from T seconds
//   T release C
//   T tap C            press, release on the next frame
//   A-B/P tap C        a tap every P seconds from A to B (inclusive)
//   T click NAME       press and release the UI button on the object named NAME
//   T key K            a keyboard key down and up (developer keys need --dev)
//   T spawn NAME [X Y] a copy of a template, at X, Y or else one unit in front
//                      of the player; NAME is its content path or the name of
//                      its root object when no other template's root has it
//   T app EVENT        what the platform would report: focus-lost, focus-gained
//                      (the window), background, foreground (the app on a phone)
// T counts seconds on the unscaled game clock, so a script can still click
// through a paused game. C is Left, Right, Jump, Slide, Attack, Interact, M1,
// M2 or Pause. Blank lines and lines starting with '#' are ignored.
//
// Times and positions are plain decimal numbers (no "inf", "nan" or hex):
// times from 0 to kMaxScriptTime seconds, spawn positions within
// kMaxSpawnCoordinate units of the origin. A script is at most kMaxFileBytes
// long and holds at most kMaxActions actions once its repeats are counted
// out; anything else is refused with the line named.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Vec.hpp"

namespace eng {

struct ScriptAction {
  enum class Kind { Press, Release, Tap, Click, Key, Spawn, App };
  double time = 0;
  Kind kind = Kind::Press;
  std::string target;  // control, object, key or template root name
  std::optional<Vec2> at;
};

// What a script acts on; the app connects it to input, UI and the world.
class ScriptSink {
 public:
  virtual ~ScriptSink() = default;
  virtual void SetControl(const std::string& control, bool down) = 0;
  virtual void ClickDown(const std::string& objectName) = 0;
  virtual void ClickUp(const std::string& objectName) = 0;
  virtual void Key(const std::string& key) = 0;
  virtual void Spawn(const std::string& name, std::optional<Vec2> at) = 0;
  // One of IsScriptAppEventName's names.
  virtual void AppEvent(const std::string& /*event*/) {}
};

class ScriptedInput {
 public:
  static constexpr double kMaxScriptTime = 1e6;
  static constexpr double kMaxSpawnCoordinate = 1e6;
  static constexpr size_t kMaxFileBytes = size_t(16) * 1024 * 1024;
  static constexpr size_t kMaxActions = 1000000;

  // False, with `error` naming the line, when the script is malformed.
  bool Parse(const std::string& text, std::string& error);
  bool LoadFile(const std::string& path, std::string& error);

  // Fires every action due at `now`; releases of last frame's taps and clicks first.
  void Update(double now, ScriptSink& sink);
  bool Finished() const { return next_ >= actions_.size() && pendingReleases_.empty(); }
  const std::vector<ScriptAction>& actions() const { return actions_; }

 private:
  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  struct Pending {
    bool click;
    std::string target;
  };
  std::vector<Pending> pendingReleases_;
};

bool IsScriptControlName(const std::string& name);
// "focus-lost", "focus-gained", "background", "foreground".
bool IsScriptAppEventName(const std::string& name);

}  // namespace eng
