/*
 * Builds an animation state machine from JSON, refusing the whole controller at the first mistake
 * and describing it in one error string. FromJson makes the object and fills it in a fixed order:
 * parameters, states, entry, then transitions, because conditions and transitions turn names into
 * indices into the lists read before them. One Reader is passed by reference through the helper
 * functions; it carries the caller's error string and the label of the part being read. The
 * helpers return false on failure, and FromJson turns that into null, so a half-built controller
 * is not handed out.
 */
#include "Engine/Anim/AnimatorController.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/JsonRead.hpp"

namespace eng {
namespace {

// Reading stops at the first problem; `where` says which part of the file it is in.
struct Reader {
  std::string& error;
  std::string where;

  // Returns false in every case, so a check can end with "return r.Fail(...)". With where set to
  // "state 'Run'", the message becomes "state 'Run': "fps" must be above 0".
  bool Fail(const std::string& what) {
    error = where.empty() ? what : where + ": " + what;
    return false;
  }
  // An absent key succeeds and leaves out untouched, so whatever the caller put there beforehand
  // serves as the default. Flag works the same way.
  bool Number(const Json& j, const char* key, float& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number");
    if (!JsonToFloat(j[key], kLargestContentFloat, out))
      return Fail(std::string("\"") + key + "\" must lie within -1000000 to 1000000");
    return true;
  }
  bool Flag(const Json& j, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
    out = j[key].get<bool>();
    return true;
  }
  // A key that is present but empty fails even when it is optional. Callers rely on this: an
  // optional text that is still empty after the call means the key was absent.
  bool Text(const Json& j, const char* key, std::string& out, bool required) {
    if (!j.contains(key)) return required ? Fail(std::string("\"") + key + "\" is missing") : true;
    if (!j[key].is_string() || j[key].get<std::string>().empty())
      return Fail(std::string("\"") + key + "\" must be a non-empty text");
    out = j[key].get<std::string>();
    return true;
  }
  // A sheet or frame the file names stays under the content root, like every path content names.
  bool ContentPath(const std::string& path) {
    return IsContentPath(path) ? true : Fail("'" + path + "' is not a path under the content folder");
  }
  // Checks the kind only and accepts a missing key, so callers still test contains before they
  // iterate.
  bool List(const Json& j, const char* key) {
    if (j.contains(key) && !j[key].is_array()) return Fail(std::string("\"") + key + "\" must be a list");
    return true;
  }
};

bool ReadParameter(Reader& r, const Json& j, AnimatorParameter& p) {
  if (!j.is_object()) return r.Fail("a parameter must be an object");
  if (!r.Text(j, "name", p.name, true)) return false;
  // Set as soon as the name is known, so the later errors, including FromJson's "declared twice",
  // name this parameter.
  r.where = "parameter '" + p.name + "'";
  std::string type;
  if (!r.Text(j, "type", type, true)) return false;
  if (type == "float")
    p.type = AnimatorParameterType::Float;
  else if (type == "int")
    p.type = AnimatorParameterType::Int;
  else if (type == "bool")
    p.type = AnimatorParameterType::Bool;
  else if (type == "trigger")
    p.type = AnimatorParameterType::Trigger;
  else
    return r.Fail("\"type\" must be float, int, bool or trigger");
  if (!j.contains("default")) return true;
  const Json& d = j["default"];
  switch (p.type) {
    case AnimatorParameterType::Float:
      if (!d.is_number() || !JsonToFloat(d, kLargestContentFloat, p.defaultFloat))
        return r.Fail("\"default\" must be a number within -1000000 to 1000000");
      break;
    case AnimatorParameterType::Int: {
      long long value = 0;
      // The range is checked while the value is a long long, so the cast to int below cannot cut
      // it short.
      if (!d.is_number_integer() || !JsonToInteger(d, INT_MIN, INT_MAX, value))
        return r.Fail("\"default\" must be a whole number that fits an int");
      p.defaultInt = int(value);
      break;
    }
    // Bool and Trigger share this branch and both store into defaultBool.
    default:
      if (!d.is_boolean()) return r.Fail("\"default\" must be true or false");
      p.defaultBool = d.get<bool>();
  }
  return true;
}

// Fills frames, fps, loop and length. ReadEvents depends on these, so it has to run afterwards.
bool ReadFrames(Reader& r, const Json& j, AnimatorState& s) {
  std::string sheetPath, clipName;
  if (!r.Text(j, "sheet", sheetPath, false) || !r.Text(j, "clip", clipName, false)) return false;
  if (!clipName.empty() && sheetPath.empty()) return r.Fail("\"clip\" needs a \"sheet\"");
  if (!clipName.empty() && j.contains("frames")) return r.Fail("give \"clip\" or \"frames\", not both");
  if (!r.List(j, "frames")) return false;

  AssetRef<SpriteSheet> sheet;
  if (!sheetPath.empty() && !r.ContentPath(sheetPath)) return false;
  if (!sheetPath.empty()) {
    std::string error;
    sheet = Assets().Load<SpriteSheet>(sheetPath, error);
    if (!sheet) return r.Fail("sheet '" + sheetPath + "': " + error);
  }
  if (!clipName.empty()) {
    const ClipInfo* clip = sheet->FindClip(clipName);
    if (!clip) return r.Fail("sheet '" + sheetPath + "' has no clip '" + clipName + "'");
    // The clip's values go in first; the state's own "fps" and "loop", read further down, then
    // replace them if given.
    s.fps = clip->fps;
    s.loop = clip->loop;
    for (const std::string& frame : clip->frames) {
      std::string error;
      auto sprite = Assets().Load<Sprite>(sheetPath + "#" + frame, error);
      if (!sprite) return r.Fail("frame '" + frame + "': " + error);
      s.frames.push_back(sprite);
    }
  } else if (j.contains("frames")) {
    for (const Json& f : j["frames"]) {
      if (!f.is_string()) return r.Fail("\"frames\" must list texts");
      // With a sheet, frame "shoot_0" becomes "<sheet path>#shoot_0"; without one, the text must
      // already be a full sprite path.
      std::string path = sheet ? sheetPath + "#" + f.get<std::string>() : f.get<std::string>();
      if (!r.ContentPath(path)) return false;
      std::string error;
      auto sprite = Assets().Load<Sprite>(path, error);
      if (!sprite) return r.Fail("frame '" + path + "': " + error);
      s.frames.push_back(sprite);
    }
  }
  if (!r.Number(j, "fps", s.fps) || !r.Flag(j, "loop", s.loop)) return false;
  // Decided by the frames actually loaded, not by the keys: an empty "frames" list also counts as
  // a state without frames and takes its length from "length".
  if (!s.frames.empty()) {
    // Must come before the division below. Written as a negated comparison, it would refuse NaN as
    // well as zero and negative rates.
    if (!(s.fps > 0)) return r.Fail("\"fps\" must be above 0");
    if (j.contains("length")) return r.Fail("\"length\" is for states without frames");
    // Two frames at 10 fps give a pass of 0.2 seconds. The state's speed is not part of this
    // figure.
    s.length = float(s.frames.size()) / s.fps;
    if (!(s.length <= kLargestContentFloat)) return r.Fail("\"fps\" is too small: the clip would last for ever");
  } else {
    if (!r.Number(j, "length", s.length)) return false;
    if (!(s.length > 0)) return r.Fail("\"length\" must be above 0");
  }
  return true;
}

bool ReadEvents(Reader& r, const Json& j, AnimatorState& s) {
  if (!r.List(j, "events")) return false;
  if (!j.contains("events")) return true;
  for (const Json& e : j["events"]) {
    if (!e.is_object()) return r.Fail("an event must be an object");
    AnimationEvent event;
    if (!r.Text(e, "operation", event.operation, true)) return false;
    bool hasTime = e.contains("time"), hasFrame = e.contains("frame");
    // Equal flags mean both keys or neither, so exactly one of the two must be given.
    if (hasTime == hasFrame) return r.Fail("event '" + event.operation + "' needs \"time\" or \"frame\"");
    if (hasTime) {
      if (!r.Number(e, "time", event.time)) return false;
    } else {
      long long frame = 0;
      if (!e["frame"].is_number_integer() || !JsonToInteger(e["frame"], 0, INT_MAX, frame))
        return r.Fail("event '" + event.operation + "': \"frame\" must be a whole number from 0");
      // Besides having no frame to refer to, such a state never had its fps checked, so the
      // division below could be by zero.
      if (s.frames.empty()) return r.Fail("event '" + event.operation + "' names a frame of a state without frames");
      // Frame 1 at 10 fps becomes 0.1 seconds, so from here on both kinds of event are plain clip
      // times.
      event.time = float(frame) / s.fps;
    }
    // The small tolerance lets through a time that overshoots the end by rounding, and the clamp
    // below pulls it back. With a length of 0.5, a time of 0.50005 is accepted and stored as 0.5,
    // while 0.6 is refused.
    if (event.time < 0 || event.time > s.length + 1e-4f)
      return r.Fail("event '" + event.operation + "' lies outside the clip (0 to " + std::to_string(s.length) + " s)");
    event.time = std::min(event.time, s.length);
    if (e.contains("argument")) {
      const Json& a = e["argument"];
      if (!a.is_number() && !a.is_boolean() && !a.is_string())
        return r.Fail("event '" + event.operation + "': \"argument\" must be a number, bool or text");
      event.argument = a;
    }
    s.events.push_back(std::move(event));
  }
  // The sort has to be stable: events that share a time stay in the order the content lists them.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return true;
}

// Looks the parameter up in c, so all parameters must be in place before the first condition is
// read.
bool ReadCondition(Reader& r, const Json& j, const AnimatorController& c, AnimatorCondition& out) {
  if (!j.is_object()) return r.Fail("a condition must be an object");
  std::string param, mode;
  if (!r.Text(j, "param", param, true) || !r.Text(j, "mode", mode, true)) return false;
  out.parameter = c.FindParameter(param);
  if (out.parameter < 0) return r.Fail("condition on unknown parameter '" + param + "'");
  AnimatorParameterType type = c.parameters[size_t(out.parameter)].type;
  bool boolean = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  if (mode == "If")
    out.mode = AnimatorConditionMode::If;
  else if (mode == "IfNot")
    out.mode = AnimatorConditionMode::IfNot;
  else if (mode == "Greater")
    out.mode = AnimatorConditionMode::Greater;
  else if (mode == "Less")
    out.mode = AnimatorConditionMode::Less;
  else if (mode == "Equals")
    out.mode = AnimatorConditionMode::Equals;
  else if (mode == "NotEqual")
    out.mode = AnimatorConditionMode::NotEqual;
  else
    return r.Fail("condition mode '" + mode + "' (If, IfNot, Greater, Less, Equals, NotEqual)");
  bool boolMode = out.mode == AnimatorConditionMode::If || out.mode == AnimatorConditionMode::IfNot;
  // Compares two yes/no answers: does the mode test a bool, and is the parameter a bool or
  // trigger? "Greater" on a bool parameter gives false against true and is refused, as is "If" on
  // a float.
  if (boolMode != boolean)
    return r.Fail("condition '" + mode + "' does not apply to " + (boolean ? "bool" : "number") + " parameter '" +
                  param + "'");
  return r.Number(j, "threshold", out.threshold);
}

bool ReadTransition(Reader& r, const Json& j, const AnimatorController& c, AnimatorTransition& t) {
  if (!j.is_object()) return r.Fail("a transition must be an object");
  std::string from, to;
  if (!r.Text(j, "from", from, true) || !r.Text(j, "to", to, true)) return false;
  r.where = "transition '" + from + "' -> '" + to + "'";
  // "Any" is handled before the state lookup, which is unambiguous because FromJson refuses a
  // state of that name. The lookup's -1 for an unknown state equals kAnyState, so the failure
  // check below is what keeps a misspelt "from" from turning into a transition out of every state.
  if (from == "Any") {
    t.from = AnimatorTransition::kAnyState;
  } else if ((t.from = c.FindState(from)) < 0) {
    return r.Fail("unknown state '" + from + "'");
  }
  // "Any" has no special meaning as a target; no state can bear that name, so it fails here as
  // unknown.
  if ((t.to = c.FindState(to)) < 0) return r.Fail("unknown state '" + to + "'");
  // The value is dropped, but reading it still refuses a "duration" that is not a number or is out
  // of range.
  float ignoredDuration = 0;
  if (!r.Flag(j, "hasExitTime", t.hasExitTime) || !r.Number(j, "exitTime", t.exitTime) ||
      !r.Flag(j, "canTransitionToSelf", t.canTransitionToSelf) || !r.Number(j, "duration", ignoredDuration) ||
      !r.List(j, "conditions"))
    return false;
  if (t.exitTime < 0) return r.Fail("\"exitTime\" must not be negative");
  if (j.contains("conditions"))
    for (const Json& cj : j["conditions"]) {
      AnimatorCondition cond;
      if (!ReadCondition(r, cj, c, cond)) return false;
      t.conditions.push_back(cond);
    }
  return true;
}

}  // namespace

// Returns the first match in a linear search. FromJson refuses duplicate names, so in a controller
// it built there is at most one. The index is what conditions store, so reordering parameters
// afterwards would break them.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string& error) {
  Reader r{error, ""};
  auto failed = [&r](const std::string& what) -> std::shared_ptr<AnimatorController> {
    r.Fail(what);
    return nullptr;
  };
  if (!json.is_object()) return failed("a controller must be an object");
  if (!r.List(json, "parameters") || !r.List(json, "states") || !r.List(json, "transitions")) return nullptr;
  auto c = std::make_shared<AnimatorController>();

  if (json.contains("parameters"))
    for (const Json& pj : json["parameters"]) {
      // Without this, a mistake in the next entry found before its name is read would be blamed on
      // the previous one.
      r.where.clear();
      AnimatorParameter p;
      if (!ReadParameter(r, pj, p)) return nullptr;
      // Looked up before the push, otherwise the parameter would find itself.
      if (c->FindParameter(p.name) >= 0) return failed("declared twice");
      c->parameters.push_back(std::move(p));
    }

  r.where.clear();
  if (!json.contains("states") || json["states"].empty()) return failed("a controller needs at least one state");
  for (const Json& sj : json["states"]) {
    r.where.clear();
    if (!sj.is_object()) return failed("a state must be an object");
    AnimatorState s;
    if (!r.Text(sj, "name", s.name, true)) return nullptr;
    r.where = "state '" + s.name + "'";
    if (s.name == "Any") return failed("\"Any\" is reserved for transitions from every state");
    if (c->FindState(s.name) >= 0) return failed("declared twice");
    // The order matters: ReadFrames settles fps and length, which ReadEvents uses to convert and
    // bound its times.
    if (!ReadFrames(r, sj, s) || !r.Number(sj, "speed", s.speed) || !ReadEvents(r, sj, s)) return nullptr;
    // Zero is accepted; only negative speeds are refused.
    if (s.speed < 0) return failed("\"speed\" must not be negative");
    c->states.push_back(std::move(s));
  }

  r.where.clear();
  std::string entry;
  if (!r.Text(json, "entry", entry, false)) return nullptr;
  // With no "entry" key the index keeps its default of 0, the first listed state. A failed lookup
  // leaves -1 in it, but the controller is then discarded.
  if (!entry.empty() && (c->entry = c->FindState(entry)) < 0) return failed("unknown entry state '" + entry + "'");

  if (json.contains("transitions"))
    for (const Json& tj : json["transitions"]) {
      r.where.clear();
      AnimatorTransition t;
      // Runs after every state has been added, so a transition may name states in whatever order
      // they were listed.
      if (!ReadTransition(r, tj, *c, t)) return nullptr;
      c->transitions.push_back(std::move(t));
    }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path, std::string& error) {
  // The one content reader: a regular file within the size and nesting limits.
  Json json;
  // A failure to read the file and a failure to interpret it both come back as null. The messages
  // built by FromJson do not mention this path.
  if (!ReadContentJson(path, json, error)) return nullptr;
  return FromJson(json, error);
}

}  // namespace eng
