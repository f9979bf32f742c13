/*
 * Runs the state machine on indices into the current controller: named setters store parameter
 * values, and Step turns them into clip time, event calls, at most one transition and a sprite.
 * Event handlers run in the middle of a step and may swap the controller, reset the machine or
 * disable the animator. So generation_ and the enabled state are checked after each event, and an
 * interrupted step stops before it uses stale indices. Play only records a request, which the next
 * Step carries out.
 */
#include "Engine/Anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/Anim/AnimationSystem.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// A frame that spans more passes than this is a stall, not animation: the
// rest of its events are dropped.
constexpr long kMaxPassesPerStep = 64;

bool IsBoolean(AnimatorParameterType t) {
  return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

// Content mistakes are reported once, not every frame.
void LogOnce(const std::string& key, const std::string& message) {
  // One set serves all animators for the life of the program, so a second object with the same key
  // stays silent.
  static std::set<std::string> said;
  if (said.insert(key).second) LogError("{}", message);
}

// The event's argument as the receiving operation takes it; false when it cannot.
bool FitArgument(OperationInfo::Arg kind, const Json& given, Json& out) {
  using Arg = OperationInfo::Arg;
  switch (kind) {
    // An operation that takes nothing or an object is still called: whatever the event carries is
    // replaced by null.
    case Arg::None:
    case Arg::Object:
      out = nullptr;
      return true;
    case Arg::Int:
      // A missing argument becomes zero, and a fraction is cut toward zero: 2.7 arrives as 2.
      if (given.is_null())
        out = 0;
      else if (given.is_number())
        out = TruncToInt(given.get<float>());
      else
        return false;
      return true;
    case Arg::Float:
      if (given.is_null())
        out = 0.0f;
      else if (given.is_number())
        out = given.get<float>();
      else
        return false;
      return true;
    case Arg::Bool:
      // Whole numbers count as bools, nonzero being true; a floating-point 1.0 is refused.
      if (given.is_null())
        out = false;
      else if (given.is_boolean())
        out = given;
      else if (given.is_number_integer())
        out = given.get<int>() != 0;
      else
        return false;
      return true;
    case Arg::Text:
      if (given.is_null())
        out = "";
      else if (given.is_string())
        out = given;
      else
        return false;
      return true;
  }
  return false;
}

}  // namespace

void FieldCodec<AnimatorUpdateMode>::Read(const Json& j, AnimatorUpdateMode& out, ReadContext& ctx) {
  if (j == 0 || j == "Normal")
    out = AnimatorUpdateMode::Normal;
  else if (j == 1 || j == "UnscaledTime")
    out = AnimatorUpdateMode::UnscaledTime;
  else
    ctx.Fail("expected 0/\"Normal\" or 1/\"UnscaledTime\"");
}

void FieldCodec<AnimatorParameterValues>::Read(const Json& j, AnimatorParameterValues& out, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an object of parameter values");
  for (const auto& [name, value] : j.items()) {
    // Entries are merged into `out` one by one, so those before a bad one are already stored when
    // this fails.
    if (!value.is_boolean() && !value.is_number())
      return ctx.Fail("parameter '" + name + "': expected a bool or number");
    (*out.values)[name] = value;
  }
}

void FieldCodec<AnimatorParameterValues>::Write(const AnimatorParameterValues& v, Json& out) { out = *v.values; }

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Property<AssetRef<AnimatorController>>(
       "controller", [](const Animator& a) { return a.controller_; },
       [](Animator& a, const AssetRef<AnimatorController>& c) { a.SetController(c); })
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
      .Property<AnimatorParameterValues>(
          "parameters", [](const Animator& a) { return a.ParameterValues(); },
          [](Animator& a, const AnimatorParameterValues& v) { a.SetParameterValues(v); })
      .Property<std::string>(
          "state", [](const Animator& a) { return a.GetCurrentAnimatorStateInfo().name; },
          [](Animator& a, const std::string& name) {
            // Naming the state already shown is a no-op, so writing a dumped state back does not
            // restart its clip.
            if (!name.empty() && name != a.GetCurrentAnimatorStateInfo().name) a.Play(name);
          })
      .Property<float>(
          "normalizedTime", [](const Animator& a) { return a.GetCurrentAnimatorStateInfo().normalizedTime; },
          [](Animator&, const float&) {})
      .Op("SetTrigger", &Animator::SetTriggerByName)
      .Op("ResetTrigger", &Animator::ResetTriggerByName)
      .Op("Play", &Animator::Play);
}

// ---- Controller and parameters ----

void Animator::SetController(AssetRef<AnimatorController> controller) {
  if (controller == controller_) return;
  // The old controller and values are set aside because ResetParameters rebuilds values_ for the
  // new list, and the carry-over below needs both sides to match names.
  AssetRef<AnimatorController> old = std::move(controller_);
  std::vector<Value> oldValues = std::move(values_);
  controller_ = std::move(controller);
  ResetParameters();
  // Tells a step in progress that its state indices no longer apply.
  ++generation_;
  if (!controller_) {
    current_ = pendingPlay_ = -1;
    return;
  }
  if (old) {
    for (size_t i = 0; i < old->parameters.size(); ++i) {
      int j = controller_->FindParameter(old->parameters[i].name);
      // Values cross only within a family; a name that went from bool to float, say, keeps the new
      // default.
      if (j < 0 || IsBoolean(old->parameters[i].type) != IsBoolean(controller_->parameters[size_t(j)].type)) continue;
      values_[size_t(j)] = oldValues[i];
      // Each numeric type reads only its own field, so the plain copy is not enough when the
      // declared type changed: a float 2.7 becomes the int 2, and an int 3 becomes 3.0.
      if (controller_->parameters[size_t(j)].type == AnimatorParameterType::Int)
        values_[size_t(j)].i =
            old->parameters[i].type == AnimatorParameterType::Float ? TruncToInt(oldValues[i].f) : oldValues[i].i;
      if (controller_->parameters[size_t(j)].type == AnimatorParameterType::Float)
        values_[size_t(j)].f =
            old->parameters[i].type == AnimatorParameterType::Int ? float(oldValues[i].i) : oldValues[i].f;
    }
  }
  // Maps an old state index to the same-named state's index in the new controller, or to -1 when
  // there is none.
  auto carry = [&](int state) {
    return old && state >= 0 ? controller_->FindState(old->states[size_t(state)].name) : -1;
  };
  current_ = carry(current_);
  pendingPlay_ = carry(pendingPlay_);
  // A carried state keeps its time in seconds, not its fraction: 0.5 s into a 1 s clip goes on at
  // 0.5 s even if the new clip lasts 2 s. Without a match, the next step enters a pending state or
  // the entry state.
  if (current_ < 0) time_ = previousTime_ = 0;
}

// Finds a parameter by name and checks its family. `index` is written only on success, so callers
// must test the result before using it.
const AnimatorParameter* Animator::Lookup(std::string_view name, bool boolean, int* index) const {
  if (!controller_) return nullptr;
  int i = controller_->FindParameter(name);
  if (i < 0) {
    LogOnce(controller_->path() + "|" + std::string(name),
            fmt::format("Animator on '{}': controller '{}' has no parameter '{}'", object().name(), controller_->path(),
                        name));
    return nullptr;
  }
  const AnimatorParameter& p = controller_->parameters[size_t(i)];
  if (IsBoolean(p.type) != boolean) {
    LogOnce(controller_->path() + "|" + std::string(name) + "|family",
            fmt::format("Animator on '{}': parameter '{}' of '{}' is a {}, not a {}", object().name(), name,
                        controller_->path(), IsBoolean(p.type) ? "bool" : "number", boolean ? "bool" : "number"));
    return nullptr;
  }
  *index = i;
  return &p;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i;
  if (Lookup(name, true, &i)) values_[size_t(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

void Animator::SetFloat(std::string_view name, float value) {
  int i;
  const AnimatorParameter* p = Lookup(name, false, &i);
  if (!p) return;
  // The value goes into the field of the declared type, the only one that the getters and
  // transition conditions read.
  if (p->type == AnimatorParameterType::Int)
    values_[size_t(i)].i = TruncToInt(value);
  else
    values_[size_t(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i;
  const AnimatorParameter* p = Lookup(name, false, &i);
  if (!p) return;
  if (p->type == AnimatorParameterType::Int)
    values_[size_t(i)].i = value;
  else
    values_[size_t(i)].f = float(value);
}

bool Animator::GetBool(std::string_view name) const {
  int i;
  return Lookup(name, true, &i) ? values_[size_t(i)].b : false;
}

float Animator::GetFloat(std::string_view name) const {
  int i;
  const AnimatorParameter* p = Lookup(name, false, &i);
  // A missing name and a parameter of the wrong family both read as 0.
  if (!p) return 0;
  return p->type == AnimatorParameterType::Int ? float(values_[size_t(i)].i) : values_[size_t(i)].f;
}

int Animator::GetInteger(std::string_view name) const {
  int i;
  const AnimatorParameter* p = Lookup(name, false, &i);
  if (!p) return 0;
  return p->type == AnimatorParameterType::Int ? values_[size_t(i)].i : TruncToInt(values_[size_t(i)].f);
}

bool Animator::HasParameter(std::string_view name) const {
  // Asks the controller directly instead of using Lookup, so probing for an absent name logs
  // nothing and either family counts.
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::ResetParameters() {
  // Rebuilt in the controller's own order: a parameter's index there is its index in values_.
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
}

AnimatorParameterValues Animator::ParameterValues() const {
  AnimatorParameterValues out;
  if (!controller_) return out;
  for (size_t i = 0; i < controller_->parameters.size(); ++i) {
    const AnimatorParameter& p = controller_->parameters[i];
    if (IsBoolean(p.type))
      (*out.values)[p.name] = values_[i].b;
    else if (p.type == AnimatorParameterType::Int)
      (*out.values)[p.name] = values_[i].i;
    else
      (*out.values)[p.name] = values_[i].f;
  }
  return out;
}

void Animator::SetParameterValues(const AnimatorParameterValues& values) {
  // Going through the setters means an unknown name or wrong family skips that entry alone, and
  // numbers are converted to the declared type: 2.7 given to an int parameter is stored as 2.
  for (const auto& [name, value] : values.values->items()) {
    if (value.is_boolean())
      SetBool(name, value.get<bool>());
    else if (value.is_number_integer())
      SetInteger(name, value.get<int>());
    else if (value.is_number())
      SetFloat(name, value.get<float>());
  }
}

// ---- Playing states ----

void Animator::Play(const std::string& stateName) {
  if (!controller_) return;
  int s = controller_->FindState(stateName);
  if (s < 0) {
    LogOnce(controller_->path() + "|state|" + stateName,
            fmt::format("Animator on '{}': controller '{}' has no state '{}'", object().name(), controller_->path(),
                        stateName));
    return;
  }
  // The running state is left alone until the next step. Of several calls before that step, the
  // last one wins.
  pendingPlay_ = s;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (!controller_) return info;
  // A pending Play is reported only while no state has started; after that the running state is
  // shown until the step that replaces it.
  int s = current_ >= 0 ? current_ : (pendingPlay_ >= 0 ? pendingPlay_ : controller_->entry);
  const AnimatorState& state = controller_->states[size_t(s)];
  info.name = state.name;
  info.length = state.length;
  info.loop = state.loop;
  // time_ is not wrapped at the clip's end, so the value goes past 1, for clips that play once as
  // well.
  info.normalizedTime = current_ >= 0 ? float(time_ / state.length) : 0;
  return info;
}

void Animator::OnEnable() {
  // Nothing is lost when the system is not installed yet: its constructor collects the animators
  // already enabled.
  if (auto* system = world().GetSystem<AnimationSystem>()) system->Add(this);
}

void Animator::OnDisable() {
  if (auto* system = world().GetSystem<AnimationSystem>()) system->Remove(this);
  if (!keepStateOnDisable) ResetStateMachine();
}

void Animator::ResetStateMachine() {
  ResetParameters();
  current_ = pendingPlay_ = -1;
  time_ = previousTime_ = 0;
  ++generation_;
}

bool Animator::Interrupted(std::uint64_t generation) const {
  // Disabling with keepStateOnDisable leaves generation_ unchanged, so the enabled check is needed
  // too.
  return generation != generation_ || !IsActiveAndEnabled();
}

void Animator::Step(float frameDeltaTime) {
  // Event handlers may swap the controller: keep this one alive until the step is over.
  AssetRef<AnimatorController> controller = controller_;
  if (!controller) return;
  std::uint64_t generation = generation_;

  // A step that enters a state does not also advance it by the frame's time, so the new clip
  // begins at exactly 0.
  if (current_ < 0 || pendingPlay_ >= 0) {
    int target = pendingPlay_ >= 0 ? pendingPlay_ : controller->entry;
    // Cleared before Enter, whose events may call Play again; clearing it afterwards would lose
    // that request.
    pendingPlay_ = -1;
    if (!Enter(target)) return;
  } else {
    const AnimatorState& state = controller->states[size_t(current_)];
    // Speeds multiply, so 0.02 s at speed 2 in a state of speed 0.5 advances 0.02 s. A negative
    // product is held at 0, so clips never run backwards.
    double delta = std::max(0.0, double(frameDeltaTime) * speed * state.speed);
    previousTime_ = time_;
    time_ += delta;
    // Events come before transitions, so a parameter set by a handler can already cause a
    // transition in this step.
    if (!FireEvents(state, previousTime_, time_, false) || Interrupted(generation)) return;
  }

  // Asked once per step, so a chain of passing transitions moves one state per frame.
  if (const AnimatorTransition* t = PassingTransition()) {
    // Only triggers named by the taken transition are used up. This happens before Enter so that
    // an event at the new state's start can set the same trigger again and have it kept.
    for (const AnimatorCondition& c : t->conditions)
      if (controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
        values_[size_t(c.parameter)].b = false;
    if (!Enter(t->to)) return;
  }
  ApplySprite();
}

bool Animator::Enter(int state) {
  // State and time are set before the events fire, so handlers that ask for the current state see
  // the new one.
  current_ = state;
  time_ = previousTime_ = 0;
  // The range (0, 0] is empty, so only events at exactly time 0 fire here.
  return FireEvents(controller_->states[size_t(state)], 0, 0, true);
}

// Fires the events whose clip time lies in (from, to] on the state's own
// timeline (every pass of a looping clip counts), and those exactly at
// `from` when `includeStart`. False when a handler replaced or reset the
// state machine, or disabled the animator.
bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeStart) {
  if (state.events.empty()) return true;
  std::uint64_t generation = generation_;
  // `state` and its events live inside the controller, which a handler may swap out while they are
  // still being read.
  const AssetRef<AnimatorController> keep = controller_;
  double length = state.length;
  long firstPass = 0, lastPass = 0;
  // A clip that plays once stays on pass 0. For a looping clip of 0.5 s going from 0.4 to 1.2,
  // passes 0 to 2 are visited, and an event at 0.1 fires twice, at 0.6 and 1.1.
  if (state.loop) {
    firstPass = long(std::floor(from / length));
    // The cap limits event calls only; Step has already moved time_ the whole way.
    lastPass = std::min(long(std::floor(to / length)), firstPass + kMaxPassesPerStep);
  }
  for (long pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : state.events) {
      double at = double(pass) * length + e.time;
      if (!((at > from && at <= to) || (includeStart && at == from))) continue;
      SendEvent(e);
      // Checked after each event, not after each receiver: the remaining components still get an
      // event whose first handler interrupted the step.
      if (Interrupted(generation)) return false;
    }
  }
  return true;
}

void Animator::SendEvent(const AnimationEvent& event) {
  bool received = false;
  std::vector<std::shared_ptr<Component>> receivers = object().components();  // handlers may add components
  for (const auto& c : receivers) {
    const OperationInfo* op = c->Type().FindOperation(event.operation);
    if (!op) continue;
    // An operation that exists but cannot take the argument still counts as a receiver, so the
    // message about no receiver is not logged on top of the one about the argument.
    received = true;
    Json argument;
    if (!FitArgument(op->arg, *event.argument, argument)) {
      LogOnce(controller_->path() + "|event|" + event.operation + "|" + c->Type().name,
              fmt::format("Animation event '{}' of '{}': {} cannot take the argument {}", event.operation,
                          controller_->path(), c->Type().name, event.argument->dump()));
      continue;
    }
    op->call(*c, argument);
  }
  if (!received)
    LogOnce(controller_->path() + "|event|" + event.operation + "|" + object().name(),
            fmt::format("Animation event '{}' of '{}': no component of '{}' has that operation", event.operation,
                        controller_->path(), object().name()));
}

const AnimatorTransition* Animator::PassingTransition() const {
  // Any-state transitions are tried before the current state's own, and within each group the
  // first in the controller's list wins. Without canTransitionToSelf, one that leads to the
  // current state is skipped; otherwise a condition that stays true would restart the state every
  // frame.
  for (const AnimatorTransition& t : controller_->transitions)
    if (t.from == AnimatorTransition::kAnyState && (t.to != current_ || t.canTransitionToSelf) && Passes(t)) return &t;
  for (const AnimatorTransition& t : controller_->transitions)
    if (t.from == current_ && Passes(t)) return &t;
  return nullptr;
}

bool Animator::Passes(const AnimatorTransition& t) const {
  // Times are counted in passes. For a clip that plays once, or an exit time of 1 or more, the
  // exit time is a threshold that stays met: 1.5 on a 2 s clip is met from 3 s on. Otherwise a
  // crossing is needed: with exit time 0.75, going from 1.7 to 1.8 changes the floors from 0 to 1
  // and passes, while 1.8 to 1.9 does not. If the conditions fail in the crossing frame, the next
  // chance comes a pass later.
  if (t.hasExitTime) {
    const AnimatorState& state = controller_->states[size_t(current_)];
    double before = previousTime_ / state.length, now = time_ / state.length;
    if (t.exitTime >= 1 || !state.loop) {
      if (now < t.exitTime) return false;
    } else if (std::floor(before - t.exitTime) >= std::floor(now - t.exitTime)) {
      return false;  // a looping state leaves at its exit time on some pass, only in the frame that crosses it
    }
  }
  // Every condition must hold; a transition with neither conditions nor an exit time passes at
  // once.
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter& p = controller_->parameters[size_t(c.parameter)];
    const Value& v = values_[size_t(c.parameter)];
    // Ints are compared as floats, because the threshold serves both types. Bool conditions ignore
    // this number.
    float number = p.type == AnimatorParameterType::Int ? float(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = number != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Needs a current state, which Step guarantees by entering one first. A state without frames
// leaves the renderer's last sprite in place.
void Animator::ApplySprite() const {
  const AnimatorState& state = controller_->states[size_t(current_)];
  if (state.frames.empty()) return;
  auto* renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  // A looping clip wraps; one that plays once stops at its end and so holds its last frame.
  double clipTime = state.loop ? std::fmod(time_, double(state.length)) : std::min(time_, double(state.length));
  // The small addend keeps rounding from showing a frame late: a product of 2.9999999 counts as
  // frame 3. The clamp handles the clip's end, where 0.4 s at 10 fps gives index 4 in a list of
  // four frames and 3 is used.
  size_t frame = std::min(size_t(clipTime * state.fps + 1e-6), state.frames.size() - 1);
  if (renderer->sprite != state.frames[frame]) renderer->sprite = state.frames[frame];
}

}  // namespace eng
