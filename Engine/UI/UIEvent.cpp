/*
 * Delivers a widget event to its handlers and converts content-bound handlers to and from JSON.
 * Fire takes the event's value as Json and runs the bindings first; each binding collects its
 * receivers, finds the named operation through the component's type and checks the argument before
 * calling. Listeners added by code follow and get the same Json. A separate table, filled through
 * AddEventField, lists the event fields of a component kind by kind name.
 */
#include "Engine/UI/UIEvent.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Util/Log.hpp"

namespace eng::ui {

bool ArgumentFits(OperationInfo::Arg kind, const Json& argument) {
  using Arg = OperationInfo::Arg;
  // Null passes for each kind but Object, so a binding without an argument can still reach an
  // operation that takes one when the event carries no value.
  switch (kind) {
    case Arg::None:
      return true;  // whatever is given is not passed on
    case Arg::Int:
    case Arg::Float:
      return argument.is_null() || argument.is_number();
    case Arg::Bool:
      return argument.is_null() || argument.is_boolean() || argument.is_number_integer();
    case Arg::Text:
      return argument.is_null() || argument.is_string();
    case Arg::Object:
      return false;
  }
  return false;
}

std::vector<Component*> UIBinding::Receivers() const {
  std::vector<Component*> out;
  // Tested first because ReadBindings also fills target when content names a component id; the
  // other way round, the call would spread over the whole object.
  if (targetComponent) {
    out.push_back(targetComponent.Get());
    return out;
  }
  Object* obj = target.Get();
  if (!obj) return out;
  for (const auto& c : obj->components())
    if (component.empty() || c->Type().name == component) out.push_back(c.get());
  return out;
}

void UIBinding::Invoke(const Json& dynamicArgument) const {
  if (!target && !targetComponent) return;  // the target is gone: nothing to call
  // A null argument counts as not given. With 2 in the content and 0.5 from a slider, the
  // operation receives 2.
  const Json& arg = argument->is_null() ? dynamicArgument : *argument;
  // A handler may add or remove components: keep the receivers alive through the calls.
  std::vector<std::shared_ptr<Component>> receivers;
  for (Component* c : Receivers()) receivers.push_back(c->shared_from_this());
  bool called = false;
  for (auto& c : receivers) {
    const OperationInfo* op = c->Type().FindOperation(operation);
    // Not an error yet: another component may have the operation, and the check after the loop
    // reports when none took the call.
    if (!op) continue;
    if (!ArgumentFits(op->arg, arg)) {
      if (!reported) LogError("UI binding {}.{}: argument {} does not fit", c->Type().name, operation, arg.dump());
      reported = true;
      continue;
    }
    op->call(*c, op->arg == OperationInfo::Arg::None ? Json(nullptr) : arg);
    called = true;
  }
  if (!called && !reported) {
    Object* obj = target.Get();
    LogError("UI binding: object '{}' has no operation '{}'", obj ? obj->name() : "?", operation);
    reported = true;
  }
}

void UIEventBase::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UIEventBase::Fire(const Json& value) const {
  // Handlers may change the lists (a click that destroys its own button):
  // work on copies.
  std::vector<UIBinding> bindingsNow = bindings;
  for (const UIBinding& b : bindingsNow) b.Invoke(value);
  // Invoke sets the flag on the copies, so it is carried back by position; otherwise each firing
  // would log the same error again. Both bounds are needed because a handler may have shortened or
  // lengthened the list.
  for (std::size_t i = 0; i < bindings.size() && i < bindingsNow.size(); ++i)
    bindings[i].reported = bindings[i].reported || bindingsNow[i].reported;
  // Copied after the bindings have run, so a listener they add or remove already counts for this
  // firing, while changes made by the listeners wait for the next one.
  std::vector<Listener> listenersNow = listeners_;
  for (const Listener& l : listenersNow) l.call(value);
}

namespace {
std::map<std::string, std::vector<EventFieldInfo>, std::less<>>& EventFieldTable() {
  // Built on first use, so kinds may register during static initialization in any order.
  // std::less<> allows lookup by string_view without building a string.
  static std::map<std::string, std::vector<EventFieldInfo>, std::less<>> table;
  return table;
}
}  // namespace

const std::vector<EventFieldInfo>& EventFieldsOf(std::string_view kind) {
  static const std::vector<EventFieldInfo> none;
  auto& table = EventFieldTable();
  auto it = table.find(kind);
  return it == table.end() ? none : it->second;
}

void AddEventField(std::string kind, EventFieldInfo info) {
  auto& fields = EventFieldTable()[std::move(kind)];
  // Registering the same field name twice for a kind keeps the first entry.
  for (const auto& f : fields)
    if (f.name == info.name) return;
  fields.push_back(std::move(info));
}

void WriteBindings(const std::vector<UIBinding>& bindings, Json& out) {
  out = Json::array();
  for (const UIBinding& b : bindings) {
    Json e;
    WriteObjectReference(b.target.Get(), e["target"]);
    e["operation"] = b.operation;
    if (!b.component.empty()) e["component"] = b.component;
    if (!b.argument->is_null()) e["argument"] = *b.argument;
    out.push_back(std::move(e));
  }
}

void UIEvent<>::Invoke() const { Fire(nullptr); }

UIEventBase::ListenerId UIEvent<float>::Add(std::function<void(float)> fn) {
  return AddListener([fn = std::move(fn)](const Json& v) { fn(v.get<float>()); });
}
void UIEvent<float>::Invoke(float value) const { Fire(value); }

void ReadBindings(const Json& j, std::vector<UIBinding>& out, ReadContext& ctx) {
  // Returns before the clear, so input of the wrong shape leaves the existing bindings as they
  // were.
  if (!j.is_array()) {
    ctx.Fail("expected a list of {\"target\": {\"ref\": id}, \"operation\": name}");
    return;
  }
  out.clear();
  for (const Json& e : j) {
    if (!e.is_object() || !e.contains("operation") || !e["operation"].is_string()) {
      ctx.Fail("each binding needs an \"operation\" name");
      continue;
    }
    UIBinding b;
    b.operation = e["operation"].get<std::string>();
    // A bad "component" or "argument" is reported but the binding is kept without that part,
    // unlike an entry with no operation name, which is dropped.
    if (e.contains("component")) {
      if (!e["component"].is_string())
        ctx.Fail("a binding's \"component\" is a kind name");
      else
        b.component = e["component"].get<std::string>();
    }
    if (e.contains("argument")) {
      const Json& a = e["argument"];
      if (!a.is_null() && !a.is_primitive())
        ctx.Fail("a binding's \"argument\" is a number, bool or text");
      else
        b.argument = a;
    }
    const Json target = e.value("target", Json());
    if (target.is_object() && target.contains("ref") && target["ref"].is_string()) {
      if (Component* c = ctx.FindLocalComponent(target["ref"].get<std::string>())) {
        b.targetComponent = c;
        // Storing the owner as well makes the object lookup below unnecessary.
        b.target = &c->object();
      }
    }
    if (!b.target) {
      b.target = ReadObjectReference(target, ctx);
      // A missing target was read as null above, so this message covers both an absent and an
      // explicit null target.
      if (!b.target && target.is_null()) ctx.Fail("binding '" + b.operation + "' has no target");
    }
    out.push_back(std::move(b));
  }
}

}  // namespace eng::ui
