#pragma once
// Runs an animation state machine (AnimatorController.hpp) for its object:
// once a frame, after the frame updates and timed routines, it advances the
// current state's clip, calls the animation events whose clip time was
// crossed, takes at most one transition, and shows the current frame on the
// object's SpriteRenderer. Frame updates that set parameters are seen in the
// same frame; LateUpdate may still change the sprite after it.
//
// Parameters. Bools and triggers are one family, floats and ints the other:
//  - SetBool, SetTrigger and ResetTrigger work on a parameter declared bool or
//    trigger alike (SetTrigger sets it true, ResetTrigger false). A parameter
//    declared trigger is a bool that the transition using it sets back to
//    false when taken; one declared bool stays as it was set. So the
//    components that trigger "isDead" and those that set it as a bool work
//    with either declaration.
//  - SetFloat and SetInteger work on float and int parameters alike (an int
//    parameter keeps the value truncated toward zero).
//  - A name the controller lacks, or a setter of the other family, is
//    ignored and logged once per controller and name. Without a controller
//    every call is ignored silently.
// A trigger that no transition uses stays set until one does or it is reset.
//
// Time. `speed` multiplies the clip's pace (0 freezes it: no frame changes,
// no events, no exit times; condition transitions are still taken, and the
// new state shows its first frame). "updateMode" 0/"Normal" follows scaled
// time (frozen while the game is paused), 1/"UnscaledTime" real time.
//
// Events. Each fires once per crossing of its clip time: on every pass of a
// looping clip (several times in one frame when the frame spans several
// passes), once for a clip that plays once. Events at time 0 fire when their
// state is entered. They call the named operation on every component of the
// object that has one; an event nobody receives is logged once.
//
// Lifecycle. The entry state starts on the first animation step after the
// animator is enabled. Disabling it or deactivating its object resets the
// state machine and every parameter to its default (pooled copies come back
// fresh) unless "keepStateOnDisable" is set.
//
// Content fields: "controller" ("Animations/Kyudo.controller.json"),
// "speed", "updateMode", "keepStateOnDisable", "parameters" (name → value;
// presets values and shows them in the state dump), "state" (the current
// state's name; setting it plays that state) and "normalizedTime" (shown
// only). Operations: "SetTrigger", "ResetTrigger", "Play" (each with a text
// argument).
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/AnimatorController.hpp"
#include "Engine/Core/Component.hpp"

namespace eng {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

template <>
struct FieldCodec<AnimatorUpdateMode> {
  // The number or the name.
  static void Read(const Json& j, AnimatorUpdateMode& out, ReadContext& ctx);
  static void Write(const AnimatorUpdateMode& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

struct AnimatorStateInfo {
  std::string name;          // empty without a controller
  float normalizedTime = 0;  // passes through the clip so far: 2.5 = halfway through the third
  float length = 0;          // seconds of one pass at speed 1
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

// Parameter values by name: bools and triggers as true/false, floats and ints as numbers.
struct AnimatorParameterValues {
  JsonValue values = JsonValue::EmptyObject();
};

template <>
struct FieldCodec<AnimatorParameterValues> {
  static void Read(const Json& j, AnimatorParameterValues& out, ReadContext& ctx);
  static void Write(const AnimatorParameterValues& v, Json& out);
};

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  // The controller in use. Swapping it (skins) keeps every parameter value
  // whose name and family exist in both; the new controller's others start at
  // their defaults. A state of the same name carries on where it was, else
  // the new entry state starts on the next step.
  const AssetRef<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetController(AssetRef<AnimatorController> controller);

  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Starts the named state from its beginning on the next animation step
  // (this frame's, when called before it). An unknown name is logged once.
  void Play(const std::string& stateName);
  // The current state; before the first step, the state that step will start.
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

  // One animation step of `frameDeltaTime` seconds (scaled or unscaled, as
  // `updateMode` says); the animation system calls it once a frame.
  void Step(float frameDeltaTime);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }
  const AnimatorParameter* Lookup(std::string_view name, bool boolean, int* index) const;
  void ResetParameters();
  void ResetStateMachine();
  bool Enter(int state);
  bool FireEvents(const AnimatorState& state, double from, double to, bool includeStart);
  void SendEvent(const AnimationEvent& event);
  const AnimatorTransition* PassingTransition() const;
  bool Passes(const AnimatorTransition& t) const;
  void ApplySprite() const;
  bool Interrupted(std::uint64_t generation) const;
  AnimatorParameterValues ParameterValues() const;
  void SetParameterValues(const AnimatorParameterValues& values);

  AssetRef<AnimatorController> controller_;
  std::vector<Value> values_;  // one per controller parameter
  int current_ = -1;           // state index; -1 until the first step
  int pendingPlay_ = -1;
  double time_ = 0;               // seconds into the current state, at its own pace
  double previousTime_ = 0;       // time_ before the last step (exit times look at what the step crossed)
  std::uint64_t generation_ = 0;  // bumped when the state machine is replaced or reset
};

}  // namespace eng
