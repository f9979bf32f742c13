#pragma once
// The one registry of component kinds: every kind registers its fields (by
// the names content uses) and its named operations. It serves content
// loading, animation events, UI bindings, delayed calls by name, the state
// dump and the debug inspector alike.
//
//   class Spinner : public eng::Component {
//     ENG_COMPONENT(Spinner)
//    public:
//     float speed = 90;   // content
//     float turned = 0;   // run-time state: dumped, never loaded
//     void Reverse() { speed = -speed; }
//     static void Reflect(eng::TypeBuilder<Spinner>& t) {
//       t.Field("speed", &Spinner::speed).State("turned", &Spinner::turned).Op("Reverse", &Spinner::Reverse);
//     }
//   };
//   eng::Registry::Global().RegisterArea("Toys", [](eng::Registry& r) { r.Register<Spinner>(); });
//
// This header only declares the JSON type: every component file includes it,
// and few of them read or build JSON themselves. Those that do include
// Engine/Core/Json.hpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Handle.hpp"
#include "Engine/Math/Quat.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

using Json = nlohmann::json;
class Object;
class Component;
struct ComponentType;

// What reading content into fields needs from its surroundings: references to
// objects and components of the same template or scene (by their content id),
// assets by path, and a place to report what is wrong.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual Object* FindLocalObject(const std::string& id) = 0;
  virtual Component* FindLocalComponent(const std::string& id) = 0;
  virtual std::shared_ptr<const Asset> LoadAsset(std::type_index type, const std::string& path, std::string& error);
  void Fail(const std::string& message) { errors.push_back(message); }
  std::vector<std::string> errors;
};

// What a context reading a content file loads assets with: only paths under
// the content root (IsContentPath); the base context also takes the absolute
// paths code may name.
std::shared_ptr<const Asset> LoadContentAsset(std::type_index type, const std::string& path, std::string& error);

// A JSON value kept in a struct whose header only declares the JSON type
// (a binding's argument, a template's file). Copies are deep.
class JsonValue {
 public:
  JsonValue();  // null
  JsonValue(const Json& value);
  JsonValue(Json&& value);
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  JsonValue& operator=(const Json& value);
  ~JsonValue();
  static JsonValue EmptyObject();

  const Json& operator*() const { return *value_; }
  Json& operator*() { return *value_; }
  const Json* operator->() const { return value_.get(); }
  Json* operator->() { return value_.get(); }

 private:
  std::unique_ptr<Json> value_;
};

// What the codecs need from a JSON value, behind functions, so that a codec can
// be instantiated where the JSON type is only declared.
namespace codec {
// Reading: false (leaving `out` alone) when the value is of another type.
bool IsNull(const Json& j);
bool GetBool(const Json& j, bool& out);  // true/false, or an integer (non-zero is true)
bool GetInteger(const Json& j, long long& out);
bool GetText(const Json& j, std::string& out);
bool GetListSize(const Json& j, std::size_t& size);  // false when not a list
const Json& ListItem(const Json& list, std::size_t i);
// Writing: replaces `out`.
void SetNull(Json& out);
void SetBool(Json& out, bool value);
void SetInteger(Json& out, long long value);
void SetNumber(Json& out, double value);
void SetText(Json& out, const std::string& value);
void SetEmptyList(Json& out);
Json& Append(Json& list);  // a new null item at the end
}  // namespace codec

// ---- Field codecs: how one C++ type is read from and written to JSON. ----
// A codec has `static void Read(const Json&, T&, ReadContext&)` and
// `static void Write(const T&, Json& out)`.

template <typename T, typename = void>
struct FieldCodec;  // undefined for unsupported types: a compile error names the type

template <typename T>
struct RecordBuilder;

template <typename T, typename = void>
struct IsRecord : std::false_type {};
template <typename T>
struct IsRecord<T, std::void_t<decltype(T::Reflect(std::declval<RecordBuilder<T>&>()))>> : std::true_type {};

// Numbers: defined (for every arithmetic type) in Reflection.cpp.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx);
  static void Write(const T& v, Json& out);
};
#define ENG_NUMBER_CODEC(T) extern template struct FieldCodec<T>;
ENG_NUMBER_CODEC(char)
ENG_NUMBER_CODEC(signed char)
ENG_NUMBER_CODEC(unsigned char)
ENG_NUMBER_CODEC(short)
ENG_NUMBER_CODEC(unsigned short)
ENG_NUMBER_CODEC(int)
ENG_NUMBER_CODEC(unsigned int)
ENG_NUMBER_CODEC(long)
ENG_NUMBER_CODEC(unsigned long)
ENG_NUMBER_CODEC(long long)
ENG_NUMBER_CODEC(unsigned long long)
ENG_NUMBER_CODEC(float)
ENG_NUMBER_CODEC(double)
#undef ENG_NUMBER_CODEC

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!codec::GetBool(j, out)) ctx.Fail("expected true or false");
  }
  static void Write(const bool& v, Json& out) { codec::SetBool(out, v); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    long long v = 0;
    if (!codec::GetInteger(j, v) || v < INT32_MIN || v > INT32_MAX) return ctx.Fail("expected an integer (enum)");
    out = static_cast<T>(static_cast<int>(v));
  }
  static void Write(const T& v, Json& out) { codec::SetInteger(out, static_cast<int>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!codec::GetText(j, out)) ctx.Fail("expected text");
  }
  static void Write(const std::string& v, Json& out) { codec::SetText(out, v); }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, ReadContext& ctx);
  static void Write(const Vec2& v, Json& out);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, ReadContext& ctx);
  static void Write(const Vec3& v, Json& out);
};
template <>
struct FieldCodec<Color> {
  // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void Read(const Json& j, Color& out, ReadContext& ctx);
  static void Write(const Color& v, Json& out);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    std::size_t size = 0;
    if (!codec::GetListSize(j, size)) return ctx.Fail("expected a list");
    out.clear();
    out.resize(size);
    for (std::size_t i = 0; i < size; ++i) FieldCodec<T>::Read(codec::ListItem(j, i), out[i], ctx);
  }
  static void Write(const std::vector<T>& v, Json& out) {
    codec::SetEmptyList(out);
    for (const auto& e : v) FieldCodec<T>::Write(e, codec::Append(out));
  }
};
template <>
struct FieldCodec<std::vector<bool>> {
  static void Read(const Json& j, std::vector<bool>& out, ReadContext& ctx);
  static void Write(const std::vector<bool>& v, Json& out);
};

template <typename T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
    std::size_t size = 0;
    if (!codec::GetListSize(j, size) || size > N) return ctx.Fail("expected a list of at most " + std::to_string(N));
    for (std::size_t i = 0; i < size; ++i) FieldCodec<T>::Read(codec::ListItem(j, i), out[i], ctx);
  }
  static void Write(const std::array<T, N>& v, Json& out) {
    codec::SetEmptyList(out);
    for (const auto& e : v) FieldCodec<T>::Write(e, codec::Append(out));
  }
};

// References to scene objects: {"ref": "<content id>"} or null.
Object* ReadObjectReference(const Json& j, ReadContext& ctx);
void WriteObjectReference(const Object* object, Json& out);
// References to components: {"ref": "<component id>"} or
// {"ref": "<object id>", "component": "<Kind>"}; without "component" the
// first component of the field's kind on that object.
Component* ReadComponentReference(const Json& j, ReadContext& ctx, const std::function<bool(Component*)>& isKind);
void WriteComponentReference(const Component* component, Json& out);

template <typename T>
struct FieldCodec<Handle<T>> {
  static void Read(const Json& j, Handle<T>& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, Object>) {
      out = ReadObjectReference(j, ctx);
    } else {
      Component* c = ReadComponentReference(j, ctx, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      out = dynamic_cast<T*>(c);
    }
  }
  static void Write(const Handle<T>& h, Json& out) {
    if constexpr (std::is_same_v<T, Object>)
      WriteObjectReference(h.Get(), out);
    else
      WriteComponentReference(h.Get(), out);
  }
};

// Assets: a path under Content/ (a sprite frame adds "#frame").
void WriteAssetReference(const Asset* asset, Json& out);

template <typename T>
struct FieldCodec<AssetRef<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Read(const Json& j, AssetRef<T>& out, ReadContext& ctx) {
    if (codec::IsNull(j)) return out.reset();
    std::string path, error;
    if (!codec::GetText(j, path)) return ctx.Fail("expected an asset path");
    out = std::dynamic_pointer_cast<const T>(ctx.LoadAsset(typeid(T), path, error));
    if (!out) ctx.Fail("asset '" + path + "': " + error);
  }
  static void Write(const AssetRef<T>& a, Json& out) { WriteAssetReference(a.get(), out); }
};

// ---- Records: plain structs with named fields (table entries, data assets). ----

struct FieldInfo {
  std::string name;
  // Run-time state: written to the dump and shown by the inspector, but never
  // read from content; content that sets it is a content error.
  bool state = false;
  std::function<void(void* owner, const Json&, ReadContext&)> read;
  std::function<void(const void* owner, Json& out)> writeTo;

  Json write(const void* owner) const;
};

// The reader of a run-time state field: it only reports.
void RefuseStateField(void* owner, const Json& j, ReadContext& ctx);

template <typename T>
struct RecordBuilder {
  std::vector<FieldInfo>* fields;
  template <typename M, typename C>
  RecordBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    fields->push_back(FieldInfo{
        name, false,
        [member](void* o, const Json& j, ReadContext& ctx) {
          FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
        },
        [member](const void* o, Json& out) { FieldCodec<M>::Write(static_cast<const T*>(o)->*member, out); }});
    return *this;
  }
};

template <typename T>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    RecordBuilder<T> b{&f};
    T::Reflect(b);
    return f;
  }();
  return fields;
}

void ReadRecordFields(const std::vector<FieldInfo>& fields, void* owner, const Json& j, ReadContext& ctx,
                      const std::string& what);
void WriteRecordFields(const std::vector<FieldInfo>& fields, const void* owner, Json& out);
Json WriteRecordFields(const std::vector<FieldInfo>& fields, const void* owner);

template <typename T>
struct FieldCodec<T, std::enable_if_t<IsRecord<T>::value && !std::is_base_of_v<Component, T>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    ReadRecordFields(RecordFields<T>(), &out, j, ctx, "record");
  }
  static void Write(const T& v, Json& out) { WriteRecordFields(RecordFields<T>(), &v, out); }
};

// ---- Component kinds ----

// A named operation: no argument, or one int, float, bool, text or object argument.
struct OperationInfo {
  enum class Arg { None, Int, Float, Bool, Text, Object };
  Arg arg = Arg::None;
  std::function<void(Component&, const Json& argument)> call;
};

// The contact hooks of Component (Component.hpp) a kind overrides, found when
// it registers: the physics step calls only the components that handle a
// message, and a touching pair nobody hears staying costs nothing per step.
enum ContactHook : uint8_t {
  kTriggerEnterHook = 1 << 0,
  kTriggerStayHook = 1 << 1,
  kTriggerExitHook = 1 << 2,
  kCollisionEnterHook = 1 << 3,
  kCollisionStayHook = 1 << 4,
  kCollisionExitHook = 1 << 5,
};
template <typename T>
uint8_t ContactHooksOf();  // Component.hpp

// The frame hooks a kind overrides, found likewise: each frame phase runs
// only the components whose kind has something to do in it.
enum FramePhase : uint8_t { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2, kFramePhaseCount = 3 };
template <typename T>
uint8_t FrameHooksOf();  // Component.hpp; bit n = FramePhase n

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::map<std::string, OperationInfo, std::less<>> operations;
  uint8_t contactHooks = 0;  // ContactHook bits
  uint8_t frameHooks = 0;    // FramePhase bits

  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
};

// Reads an operation's argument; false (leaving `out` at its default) when the
// JSON value does not fit, so a content mistake never throws mid-frame. A
// null argument fits every kind and leaves `out` alone.
bool ConvertOperationArgument(const Json& arg, bool& out);
bool ConvertOperationArgument(const Json& arg, long long& out);
bool ConvertOperationArgument(const Json& arg, double& out);
bool ConvertOperationArgument(const Json& arg, std::string& out);
template <typename Plain>
bool ConvertOperationArgument(const Json& arg, Plain& out) {
  static_assert(std::is_arithmetic_v<Plain>);
  using Wide = std::conditional_t<std::is_integral_v<Plain>, long long, double>;
  Wide wide = static_cast<Wide>(out);
  if (!ConvertOperationArgument(arg, wide)) return false;
  // A value the parameter's type cannot hold does not fit (and is never converted).
  constexpr auto kMax = std::numeric_limits<Plain>::max();
  if constexpr (std::is_floating_point_v<Plain>) {
    if (!(wide >= -static_cast<Wide>(kMax) && wide <= static_cast<Wide>(kMax))) return false;
  } else if constexpr (std::is_signed_v<Plain>) {
    if (wide < static_cast<Wide>(std::numeric_limits<Plain>::min()) || wide > static_cast<Wide>(kMax)) return false;
  } else {
    if (wide < 0 || static_cast<unsigned long long>(wide) > static_cast<unsigned long long>(kMax)) return false;
  }
  out = static_cast<Plain>(wide);
  return true;
}
void ReportBadOperationArgument(const Component& c, const std::string& operation, const Json& arg);

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // A field that content sets.
  template <typename M, typename C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.fields.push_back(
        FieldInfo{name, false,
                  [member](void* o, const Json& j, ReadContext& ctx) { FieldCodec<M>::Read(j, Self(o).*member, ctx); },
                  [member](const void* o, Json& out) { FieldCodec<M>::Write(Self(o).*member, out); }});
    return *this;
  }

  // Run-time state: shown in the dump and the inspector, refused in content.
  template <typename M, typename C>
  TypeBuilder& State(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.fields.push_back(FieldInfo{name, true, RefuseStateField, [member](const void* o, Json& out) {
                                       FieldCodec<M>::Write(Self(o).*member, out);
                                     }});
    return *this;
  }

  // A field behind accessors (the engine's own components use these).
  template <typename M>
  TypeBuilder& Property(const char* name, std::function<M(const T&)> get, std::function<void(T&, const M&)> set) {
    type_.fields.push_back(FieldInfo{name, false,
                                     [get, set](void* o, const Json& j, ReadContext& ctx) {
                                       T& self = Self(o);
                                       M value = get(self);
                                       FieldCodec<M>::Read(j, value, ctx);
                                       set(self, value);
                                     },
                                     [get](const void* o, Json& out) { FieldCodec<M>::Write(get(Self(o)), out); }});
    return *this;
  }

  template <typename C>
  TypeBuilder& Op(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    type_.operations[name] =
        OperationInfo{OperationInfo::Arg::None, [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  template <typename C, typename A>
  TypeBuilder& Op(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Plain = std::remove_cvref_t<A>;
    OperationInfo info;
    if constexpr (std::is_same_v<Plain, bool>)
      info.arg = OperationInfo::Arg::Bool;
    else if constexpr (std::is_integral_v<Plain>)
      info.arg = OperationInfo::Arg::Int;
    else if constexpr (std::is_floating_point_v<Plain>)
      info.arg = OperationInfo::Arg::Float;
    else if constexpr (std::is_same_v<Plain, std::string>)
      info.arg = OperationInfo::Arg::Text;
    else
      static_assert(sizeof(Plain) == 0, "operations take no argument or one int, float, bool or text");
    info.call = [fn, name](Component& c, const Json& arg) {
      Plain value{};
      if (!ConvertOperationArgument(arg, value)) ReportBadOperationArgument(c, name, arg);
      (static_cast<T&>(c).*fn)(value);
    };
    type_.operations[name] = std::move(info);
    return *this;
  }

 private:
  static T& Self(void* o) { return *static_cast<T*>(static_cast<Component*>(o)); }
  static const T& Self(const void* o) { return *static_cast<const T*>(static_cast<const Component*>(o)); }
  ComponentType& type_;
};

template <typename T>
struct ComponentTypeSlot {
  static inline const ComponentType* type = nullptr;
};

template <typename T, typename = void>
struct HasReflect : std::false_type {};
template <typename T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

// Kinds register by area: each engine module and each folder of the game has
// one registration function, which hands its kinds to RegisterArea. An area
// registers once (asking again does nothing, so the app and every test may ask
// for what they need); a kind registered twice, by one area or by two, is a
// mistake: the registry refuses the second registration, keeps the first and
// logs it (refusals() lists them, for the test that keeps the game clean).
class Registry {
 public:
  static Registry& Global();

  template <typename T>
  const ComponentType& Register() {
    if (const ComponentType* known = ComponentTypeSlot<T>::type) return Claim(*known);
    return Create<T>(currentArea_);
  }

  void RegisterArea(std::string_view area, const std::function<void(Registry&)>& registerKinds);
  // The area that registered a kind; empty when only code has used it (see TypeOf).
  std::string_view AreaOf(const ComponentType& type) const;
  const std::vector<std::string>& refusals() const { return refusals_; }

  const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  template <typename T>
  friend const ComponentType& TypeOf();

  template <typename T>
  const ComponentType& Create(const std::string& area) {
    auto type = std::make_unique<ComponentType>();
    type->name = T::kTypeName;
    type->type = typeid(T);
    type->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    type->contactHooks = ContactHooksOf<T>();
    type->frameHooks = FrameHooksOf<T>();
    if constexpr (HasReflect<T>::value) {
      TypeBuilder<T> builder(*type);
      T::Reflect(builder);
    }
    const ComponentType& stored = Add(std::move(type), area);
    ComponentTypeSlot<T>::type = &stored;
    return stored;
  }
  const ComponentType& Add(std::unique_ptr<ComponentType> type, const std::string& area);
  const ComponentType& Claim(const ComponentType& known);

  std::vector<std::unique_ptr<ComponentType>> types_;  // owns every kind ever registered
  std::map<std::string, const ComponentType*, std::less<>> byName_;
  std::map<const ComponentType*, std::string> areaOf_;
  std::set<std::string, std::less<>> areasDone_;
  std::string currentArea_;  // while an area registers
  std::vector<std::string> refusals_;
};

// A kind registers itself the first time it is used from code, outside any
// area; content can only name kinds that were registered at start-up.
template <typename T>
const ComponentType& TypeOf() {
  if (!ComponentTypeSlot<T>::type) return Registry::Global().Create<T>(std::string());
  return *ComponentTypeSlot<T>::type;
}

// Put inside every component class body. Content names the kind by its class
// name; ENG_COMPONENT_NAMED gives it another (for a class whose name another
// kind already holds).
#define ENG_COMPONENT(T) ENG_COMPONENT_NAMED(T, #T)
#define ENG_COMPONENT_NAMED(T, registeredName)                                     \
 public:                                                                           \
  static constexpr const char* kTypeName = registeredName;                         \
  const ::eng::ComponentType& Type() const override { return ::eng::TypeOf<T>(); } \
                                                                                   \
 private:

}  // namespace eng
