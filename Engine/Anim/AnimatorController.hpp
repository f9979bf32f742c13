#pragma once
// An animation state machine as content: "Animations/<Name>.controller.json".
//
//   {
//     "parameters": [
//       {"name": "Speed", "type": "float", "default": 0},
//       {"name": "isGrounded", "type": "bool", "default": true},
//       {"name": "Combo", "type": "int"},
//       {"name": "Jump", "type": "trigger"}
//     ],
//     "entry": "Idle",
//     "states": [
//       {"name": "Idle", "sheet": "Sprites/Characters/Kyudo.sheet.json", "clip": "idle"},
//       {"name": "Run", "sheet": "Sprites/Characters/Kyudo.sheet.json", "clip": "run", "speed": 1.5,
//        "events": [{"frame": 1, "operation": "AudioWalk"}]},
//       {"name": "Shoot", "sheet": "Sprites/Characters/Kyudo.sheet.json", "frames": ["shoot_0", "shoot_1"],
//        "fps": 10, "loop": false, "events": [{"time": 0.1, "operation": "Fire", "argument": 2}]},
//       {"name": "Hold", "length": 0.5}
//     ],
//     "transitions": [
//       {"from": "Any", "to": "Dead", "conditions": [{"param": "isDead", "mode": "If"}]},
//       {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "mode": "Greater", "threshold": 0.01}]},
//       {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1}
//     ]
//   }
//
// Parameters: "type" is "float", "int", "bool" or "trigger"; "default" (0 or
// false when absent) is the value at start and after every reset.
//
// States ("entry" names the first one; the first listed when absent):
//  - frames: "sheet" + "clip" takes a clip of a sprite sheet (its frames, fps
//    and loop flag); "sheet" + "frames" lists frame names of that sheet;
//    "frames" alone lists full sprite paths ("<sheet>#<frame>"). "fps" and
//    "loop" override the clip's; listed frames default to 8 fps, looping.
//    A state without frames shows nothing new and lasts "length" seconds (1).
//  - "speed" multiplies the animator's own speed (1).
//  - "events": at clip time "time" (seconds) or at the start of frame
//    "frame", call the operation "operation" on the object's components, with
//    "argument" (a number, bool or text) when given.
//
// Transitions, checked once per frame, the "Any" ones first and then those of
// the current state, each list in declared order; the first that passes is
// taken (one per frame) and its target starts from its beginning:
//  - "conditions": all must hold. "If" / "IfNot" test a bool or trigger;
//    "Greater", "Less", "Equals", "NotEqual" compare a float or int with
//    "threshold" (0).
//  - "hasExitTime" adds a condition on the state's normalized time (1 = one
//    pass through its clip): it holds from "exitTime" on, or, for an
//    exitTime below 1 on a looping state, in the frame each pass crosses it.
//  - A transition from "Any" never re-enters the state it targets unless
//    "canTransitionToSelf" is true.
//  - "duration" is accepted and ignored: sprite clips switch at once.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // bools and triggers
};

struct AnimationEvent {
  float time = 0;  // seconds of clip time
  std::string operation;
  JsonValue argument;  // null when the event has none
};

struct AnimatorState {
  std::string name;
  std::vector<AssetRef<Sprite>> frames;
  float fps = 8;
  bool loop = true;
  float speed = 1;
  float length = 1;                    // seconds of one pass: frames ÷ fps, or "length" without frames
  std::vector<AnimationEvent> events;  // by time; equal times keep content order
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // content order
  int entry = 0;

  // -1 when absent.
  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;

  // Sprites are loaded through the asset cache. Null with `error` set (the
  // state, transition or parameter named) when the content is wrong.
  static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string& error);
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& path, std::string& error);
};

}  // namespace eng
