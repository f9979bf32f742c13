/*
 * Turns content JSON into C++ field values and back, and keeps the registry through which
 * component kinds are found by name. A record is read key by key: the key selects a field, whose
 * reader converts the value, usually through a FieldCodec. Problems are collected in the
 * ReadContext instead of being thrown, so one pass can report several. References are looked up by
 * id in that same context, so they reach only objects and components it knows. The registry owns
 * the kinds and records which area registered each, refusing a second claim.
 */
#include "Engine/Core/Reflection.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

std::shared_ptr<const Asset> ReadContext::LoadAsset(std::type_index type, const std::string& path, std::string& error) {
  return Assets().Load(type, path, error);
}

std::shared_ptr<const Asset> LoadContentAsset(std::type_index type, const std::string& path, std::string& error) {
  // Checked first, so that a path outside the content folder does not reach the asset loader.
  if (!IsContentPath(path)) {
    error = "not a path under the content folder";
    return nullptr;
  }
  return Assets().Load(type, path, error);
}

// Every constructor allocates, so value_ holds a Json that the copies and assignments can
// dereference without a check.
JsonValue::JsonValue() : value_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonValue::JsonValue(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other) : value_(std::make_unique<Json>(*other)) {}
// A moved-from value reads as null, never as a missing one.
JsonValue::JsonValue(JsonValue&& other) noexcept : value_(std::make_unique<Json>(std::move(*other))) {}
// Assigns into the existing Json instead of replacing the pointer, so references to that Json stay
// valid.
JsonValue& JsonValue::operator=(const JsonValue& other) {
  *value_ = *other;
  return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  *value_ = std::move(*other);
  return *this;
}
JsonValue& JsonValue::operator=(const Json& value) {
  *value_ = value;
  return *this;
}
JsonValue::~JsonValue() = default;
JsonValue JsonValue::EmptyObject() { return JsonValue(Json::object()); }

namespace codec {
bool IsNull(const Json& j) { return j.is_null(); }
// Integers count as flags too: 0 is false, and 1 or 2 is true. A float or text is refused and
// leaves `out` as it was.
bool GetBool(const Json& j, bool& out) {
  if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer())
    out = j.get<long long>() != 0;
  else
    return false;
  return true;
}
bool GetInteger(const Json& j, long long& out) {
  // Stricter than JsonToInteger: 3.0 is stored as a float and is refused here.
  if (!j.is_number_integer()) return false;
  out = j.get<long long>();
  return true;
}
bool GetText(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
bool GetListSize(const Json& j, std::size_t& size) {
  if (!j.is_array()) return false;
  size = j.size();
  return true;
}
// `i` must be below the list's size, since operator[] on a const Json does not check it.
const Json& ListItem(const Json& list, std::size_t i) { return list[i]; }
void SetNull(Json& out) { out = nullptr; }
void SetBool(Json& out, bool value) { out = value; }
void SetInteger(Json& out, long long value) { out = value; }
void SetNumber(Json& out, double value) { out = value; }
void SetText(Json& out, const std::string& value) { out = value; }
void SetEmptyList(Json& out) { out = Json::array(); }
// The reference is good until the next append, which may move the items. Fill the new slot before
// adding another.
Json& Append(Json& list) {
  list.push_back(nullptr);
  return list.back();
}
}  // namespace codec

// A value that fails leaves `out` unchanged, so the field keeps what it had before the read.
template <typename T>
void FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Read(const Json& j, T& out,
                                                                                                ReadContext& ctx) {
  if (!j.is_number()) return ctx.Fail(std::string("expected a number, not ") + JsonTypeName(j));
  if constexpr (std::is_integral_v<T>) {
    // The range is that of T, cut to what a long long can hold: 0 to 255 for unsigned char, while
    // unsigned long long stops at the largest long long. The cast below therefore cannot overflow.
    // A float such as 3.7 passes for an int and becomes 3.
    constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
    constexpr unsigned long long top = static_cast<unsigned long long>(std::numeric_limits<T>::max());
    constexpr long long hi = top > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                 ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(top);
    long long v = 0;
    if (!JsonToInteger(j, lo, hi, v))
      return ctx.Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<T>(v);
  } else {
    // Range-checked in double, then converted once: a double field keeps every digit content gave it.
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLargestContentFloat)
      return ctx.Fail("expected a number from -1000000 to 1000000");
    out = static_cast<T>(v);
  }
}
template <typename T>
void FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>>::Write(const T& v,
                                                                                                 Json& out) {
  out = v;
}
// The bodies of Read and Write are defined here, so each arithmetic type used as a field needs its
// line. long and long long are distinct types even where they have the same size.
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned int>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;
template struct FieldCodec<float>;
template struct FieldCodec<double>;

void FieldCodec<std::vector<bool>>::Read(const Json& j, std::vector<bool>& out, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list");
  out.clear();
  for (const auto& e : j) {
    // vector<bool> packs its items and has no bool& to hand out, so each one is read into a local
    // first. An item that fails still takes a slot, which keeps later items at their positions.
    bool b = false;
    FieldCodec<bool>::Read(e, b, ctx);
    out.push_back(b);
  }
}
void FieldCodec<std::vector<bool>>::Write(const std::vector<bool>& v, Json& out) {
  out = Json::array();
  for (bool e : v) out.push_back(e);
}

void FieldCodec<Vec2>::Write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }
void FieldCodec<Vec3>::Write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }
void FieldCodec<Color>::Write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }

void WriteAssetReference(const Asset* asset, Json& out) { out = asset ? Json(asset->path()) : Json(nullptr); }

Json FieldInfo::write(const void* owner) const {
  Json out;
  writeTo(owner, out);
  return out;
}

void RefuseStateField(void*, const Json&, ReadContext& ctx) { ctx.Fail("run-time state, which content cannot set"); }

// In these conversions null means that no argument was given, which is what CallOperation(name)
// passes. They then succeed and leave `out` at the value the caller put in it.
bool ConvertOperationArgument(const Json& arg, bool& out) { return arg.is_null() || codec::GetBool(arg, out); }
bool ConvertOperationArgument(const Json& arg, long long& out) { return arg.is_null() || codec::GetInteger(arg, out); }
bool ConvertOperationArgument(const Json& arg, double& out) {
  if (arg.is_null()) return true;
  // The type test must come before get, which throws for a value that is not a number or boolean.
  if (!arg.is_number() || !std::isfinite(arg.get<double>())) return false;
  out = arg.get<double>();
  return true;
}
bool ConvertOperationArgument(const Json& arg, std::string& out) { return arg.is_null() || codec::GetText(arg, out); }

namespace {
// Reads 2 to `n` numbers from a list, or any of x, y, z and w from an object; `n` may be at most
// 4. Parts that content leaves out keep the caller's values, so {"y": 5} changes only y and {}
// succeeds without changing anything. Keys other than the first `n` names are ignored.
bool ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, const char* what) {
  auto fail = [&] {
    ctx.Fail(std::string("expected ") + what + ", numbers from -1000000 to 1000000");
    return false;
  };
  // Numbers are gathered here first, so a bad one late in the value does not leave `out` half
  // written.
  float read[4] = {};
  if (j.is_array()) {
    if (j.size() < 2 || j.size() > n) return fail();
    for (size_t i = 0; i < j.size(); ++i)
      if (!JsonToFloat(j[i], kLargestContentFloat, read[i])) return fail();
    for (size_t i = 0; i < j.size(); ++i) out[i] = read[i];
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z", "w"};
    bool given[4] = {};
    for (size_t i = 0; i < n; ++i)
      if (auto it = j.find(keys[i]); it != j.end()) {
        if (!JsonToFloat(*it, kLargestContentFloat, read[i])) return fail();
        given[i] = true;
      }
    for (size_t i = 0; i < n; ++i)
      if (given[i]) out[i] = read[i];
    return true;
  }
  return fail();
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
}  // namespace

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, ReadContext& ctx) {
  float v[2] = {out.x, out.y};
  if (ReadFloats(j, v, 2, ctx, "[x, y]")) out = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(const Json& j, Vec3& out, ReadContext& ctx) {
  // Left-out x and y keep the field's value, but z starts at 0: a field holding (1, 2, 3) becomes
  // (5, 2, 0) from {"x": 5}, and [4, 6] gives (4, 6, 0).
  float v[3] = {out.x, out.y, 0};
  if (ReadFloats(j, v, 3, ctx, "[x, y, z]")) out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, ReadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return ctx.Fail("expected a colour like #rrggbb or #rrggbbaa");
    if (s[0] != '#') return ctx.Fail("expected a colour like #rrggbb or #rrggbbaa");
    // strtoul would accept a sign or leading space and stop quietly at a bad character, so every
    // digit is checked before it runs.
    for (size_t i = 1; i < s.size(); ++i)
      if (!IsHexDigit(s[i])) return ctx.Fail("expected a colour like #rrggbb or #rrggbbaa");
    unsigned long v = std::strtoul(s.c_str() + 1, nullptr, 16);
    // Six digits get a full alpha byte, so both forms unpack the same way: #ff8000 becomes
    // ff8000ff, which gives about (1, 0.5, 0, 1).
    if (s.size() == 7) v = (v << 8) | 0xFF;
    out = {float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f,
           float(v & 0xFF) / 255.0f};
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha stays 1 when only three numbers are given. The numbers are not clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
      if (!JsonToFloat(j[i], kLargestContentFloat, v[i])) return ctx.Fail("expected [r, g, b, a], finite numbers");
    out = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Fail("expected a colour");
}

// Null content and a failed lookup both return null; only the failure adds an error to the
// context.
Object* ReadObjectReference(const Json& j, ReadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
    ctx.Fail("expected {\"ref\": \"<id>\"} or null");
    return nullptr;
  }
  std::string id = j["ref"];
  if (Object* o = ctx.FindLocalObject(id)) return o;
  // The id of a component is accepted as well and stands for the object that holds it.
  if (Component* c = ctx.FindLocalComponent(id)) return &c->object();
  ctx.Fail("no object with id '" + id + "' in this file");
  return nullptr;
}

// Writes the object's name, not the {"ref": id} form that ReadObjectReference takes.
void WriteObjectReference(const Object* object, Json& out) { out = object ? Json(object->name()) : Json(nullptr); }

// The id may name a component, which must then pass `isKind`, or an object, whose components are
// tried in the order they were added. With an object id, "component" narrows the choice to one
// kind name; without it the first component that fits is taken.
Component* ReadComponentReference(const Json& j, ReadContext& ctx, const std::function<bool(Component*)>& isKind) {
  if (j.is_null()) return nullptr;
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
    ctx.Fail("expected {\"ref\": \"<id>\"} or null");
    return nullptr;
  }
  std::string id = j["ref"];
  if (Component* c = ctx.FindLocalComponent(id)) {
    if (!isKind(c)) {
      ctx.Fail("component '" + id + "' is of kind " + c->Type().name + ", which does not fit this field");
      return nullptr;
    }
    return c;
  }
  Object* o = ctx.FindLocalObject(id);
  if (!o) {
    ctx.Fail("no object or component with id '" + id + "' in this file");
    return nullptr;
  }
  std::string kind;
  if (auto it = j.find("component"); it != j.end()) {
    if (!it->is_string()) {
      ctx.Fail("\"component\" must name a component kind");
      return nullptr;
    }
    kind = it->get<std::string>();
  }
  for (const auto& c : o->components()) {
    if (!kind.empty() && c->Type().name != kind) continue;
    if (isKind(c.get())) return c.get();
  }
  ctx.Fail("object '" + o->name() + "' has no component that fits this field" +
           (kind.empty() ? "" : " (" + kind + ")"));
  return nullptr;
}

void WriteComponentReference(const Component* c, Json& out) {
  if (!c)
    out = nullptr;
  else
    out = Json{{"object", c->object().name()}, {"component", c->Type().name}};
}

// Fields that content does not mention keep their values. An unknown key is an error, but the
// remaining keys are still read, so that their problems are reported too.
void ReadRecordFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, ReadContext& ctx,
                      const std::string& what) {
  if (!j.is_object()) {
    ctx.Fail("expected an object (" + what + ")");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* found = nullptr;
    for (const auto& f : fields)
      if (f.name == it.key()) found = &f;
    if (!found) {
      ctx.Fail("no field '" + it.key() + "' in this " + what);
      continue;
    }
    size_t before = ctx.errors.size();
    found->read(owner, it.value(), ctx);
    // Only errors added by this field get its name in front. Nested records do so from the inside
    // out: a bad 'x' inside 'offset' ends up as 'offset': 'x': followed by the problem.
    for (size_t i = before; i < ctx.errors.size(); ++i) ctx.errors[i] = "'" + it.key() + "': " + ctx.errors[i];
  }
}

void WriteRecordFields(const std::vector<FieldInfo>& fields, const void* owner, Json& out) {
  // Starts as an object, so that a record without fields is written as {} and not as null.
  out = Json::object();
  for (const auto& f : fields) f.writeTo(owner, out[f.name]);
}
Json WriteRecordFields(const std::vector<FieldInfo>& fields, const void* owner) {
  Json out;
  WriteRecordFields(fields, owner, out);
  return out;
}

void ReportBadOperationArgument(const Component& c, const std::string& operation, const Json& arg) {
  // With the replace handler, text that is not valid UTF-8 is still printed; the default handler
  // would throw while the error is being logged.
  LogError("{} on '{}': operation '{}' cannot take the argument {}", c.Type().name, c.object().name(), operation,
           arg.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const FieldInfo* ComponentType::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view n) const {
  auto it = operations.find(n);
  return it == operations.end() ? nullptr : &it->second;
}

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::All() const {
  std::vector<const ComponentType*> out;
  for (const auto& [name, t] : byName_) out.push_back(t);
  return out;
}

// Takes ownership of the kind. The returned reference and the pointers in the maps stay valid when
// `type` moves into types_, because the kind itself stays where it is on the heap.
const ComponentType& Registry::Add(std::unique_ptr<ComponentType> type, const std::string& area) {
  const ComponentType& stored = *type;
  // emplace does not overwrite, so the first kind under a name remains the one that Find returns.
  auto [it, inserted] = byName_.emplace(type->name, type.get());
  if (!inserted && it->second->type != type->type) {
    // Two kinds under one name: content would reach only the first. Keep both alive
    // (each kind's own code still works) and say so loudly.
    LogError("Two component kinds are registered under the name '{}'; content uses the first", type->name);
  }
  if (!area.empty()) areaOf_[&stored] = area;
  types_.push_back(std::move(type));
  return stored;
}

const ComponentType& Registry::Claim(const ComponentType& known) {
  if (currentArea_.empty()) return known;  // code naming a kind it uses, outside any area
  // The first area to claim a kind keeps it. A second claim, even by the same area, is logged and
  // added to refusals_, and the kind is returned either way.
  auto [it, claimed] = areaOf_.emplace(&known, currentArea_);
  if (!claimed) {
    std::string refusal = "component kind '" + known.name + "' is registered by area '" + it->second +
                          "' and again by area '" + currentArea_ + "'";
    LogError("Registry: {}; the second registration is refused", refusal);
    refusals_.push_back(std::move(refusal));
  }
  return known;
}

// Runs the registration of an area once. The name is marked as done before the callback starts, so
// a nested call for the same area returns at once.
void Registry::RegisterArea(std::string_view area, const std::function<void(Registry&)>& registerKinds) {
  if (area.empty() || !areasDone_.emplace(area).second) return;
  // One area may register another from inside its callback: the outer name is put back afterwards,
  // so that kinds claimed later still go to the outer area.
  std::string outer = std::exchange(currentArea_, std::string(area));
  registerKinds(*this);
  currentArea_ = std::move(outer);
}

// Empty when no area has claimed the kind. Otherwise the view points into the text held by
// areaOf_, without a copy.
std::string_view Registry::AreaOf(const ComponentType& type) const {
  auto it = areaOf_.find(&type);
  return it == areaOf_.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace eng
