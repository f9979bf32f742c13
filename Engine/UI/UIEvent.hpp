#pragma once
// Widget events (a button's click, press and release; a slider's change).
// Content binds handlers by name; code adds its own. Content-bound handlers
// run first, in the order listed, then the code-added ones in the order added.
//
// In content, an event field is a list of bindings:
//   "onClick": [ { "target": {"ref": "pauseMenu"}, "operation": "Resume" },
//                { "target": {"ref": "hud"}, "operation": "SetupButtonHUDPosition", "argument": 2 } ]
// "target" names an object (every component of it that has the operation is
// called) or a component id (only that one); "component": "<Kind>" narrows an
// object target to one kind. "argument" is optional: without it an event that
// carries a value (a slider's) passes that value, others pass nothing.
//
// In code:
//   button->onClick.Add([this] { Resume(); });
//   slider->onValueChanged.Add([this](float v) { UpdateButtonTransparency(v); });
//
// A component kind declares an event field through EventField, which also
// lets the content check verify every binding's operation:
//   static void Reflect(eng::TypeBuilder<MyWidget>& t) { eng::ui::EventField(t, "onLongClick", &MyWidget::onLongClick);
//   }
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Reflection.hpp"

namespace eng::ui {

// One content-bound handler.
struct UIBinding {
  Handle<Object> target;
  Handle<Component> targetComponent;  // set when content named a component id
  std::string component;              // optional kind filter
  std::string operation;
  JsonValue argument;  // null: none given

  // The components of the target that would be called (empty when the target is gone).
  std::vector<Component*> Receivers() const;
  // Calls the operation; `dynamicArgument` is used when the binding has none of its own.
  // Logs (once per binding) when nothing can take the call.
  void Invoke(const Json& dynamicArgument) const;

  mutable bool reported = false;
};

// Whether `argument` can be handed to an operation of this argument kind.
bool ArgumentFits(OperationInfo::Arg kind, const Json& argument);

class UIEventBase {
 public:
  using ListenerId = int;
  std::vector<UIBinding> bindings;

  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  // The kind of value the event passes to its bindings (None for plain events).
  virtual OperationInfo::Arg ValueKind() const = 0;

 protected:
  virtual ~UIEventBase() = default;
  struct Listener {
    ListenerId id;
    std::function<void(const Json&)> call;
  };
  ListenerId AddListener(std::function<void(const Json&)> call) {
    listeners_.push_back({++lastId_, std::move(call)});
    return lastId_;
  }
  void Fire(const Json& value) const;

 private:
  std::vector<Listener> listeners_;
  ListenerId lastId_ = 0;
};

template <typename... Args>
class UIEvent;

template <>
class UIEvent<> : public UIEventBase {
 public:
  ListenerId Add(std::function<void()> fn) {
    return AddListener([fn = std::move(fn)](const Json&) { fn(); });
  }
  void Invoke() const;
  OperationInfo::Arg ValueKind() const override { return OperationInfo::Arg::None; }
};

template <>
class UIEvent<float> : public UIEventBase {
 public:
  ListenerId Add(std::function<void(float)> fn);
  void Invoke(float value) const;
  OperationInfo::Arg ValueKind() const override { return OperationInfo::Arg::Float; }
};

using ClickEvent = UIEvent<>;
using ValueEvent = UIEvent<float>;

// ---- Event fields of component kinds (for the content check) ----

struct EventFieldInfo {
  std::string name;
  std::function<const UIEventBase*(const Component&)> get;
};
// Every event field declared by a kind, by kind name.
const std::vector<EventFieldInfo>& EventFieldsOf(std::string_view kind);
void AddEventField(std::string kind, EventFieldInfo info);

template <typename T, typename E, typename C>
void EventField(TypeBuilder<T>& t, const char* name, E C::*member) {
  static_assert(std::is_base_of_v<UIEventBase, E>);
  t.Field(name, member);
  AddEventField(T::kTypeName, EventFieldInfo{name, [member](const Component& c) -> const UIEventBase* {
                                               return &(static_cast<const T&>(c).*member);
                                             }});
}

void WriteBindings(const std::vector<UIBinding>& bindings, Json& out);
void ReadBindings(const Json& j, std::vector<UIBinding>& out, ReadContext& ctx);

}  // namespace eng::ui

namespace eng {
template <typename... Args>
struct FieldCodec<ui::UIEvent<Args...>> {
  static void Read(const Json& j, ui::UIEvent<Args...>& out, ReadContext& ctx) {
    ui::ReadBindings(j, out.bindings, ctx);
  }
  static void Write(const ui::UIEvent<Args...>& e, Json& out) { ui::WriteBindings(e.bindings, out); }
};
}  // namespace eng
