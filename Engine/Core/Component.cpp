/*
 * Most calls here pass straight on to the object that owns the component or to its world, which
 * keeps the timed routines and delayed calls under the component they belong to. Named operations
 * are looked up in the component's type description and run at once. Apart from SetEnabled,
 * IsActiveAndEnabled and CallNamed, the code assumes the component is already attached to an
 * object.
 */
#include "Engine/Core/Component.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before the object is registered only the flag changes; the world is not told.
  if (object_ && object_->registered_) world().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().StopRoutine(*this, id); }
void Component::StopAllRoutines() { world().StopRoutines(*this); }

void Component::Invoke(const std::string& operation, float delay) { world().AddInvoke(*this, operation, delay, -1); }
void Component::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
  // A negative rate becomes 0, because Invoke passes -1 for a call that happens once.
  world().AddInvoke(*this, operation, delay, repeatRate < 0 ? 0 : repeatRate);
}
void Component::CancelInvoke(const std::string& operation) { world().CancelInvoke(*this, operation); }
bool Component::IsInvoking(const std::string& operation) const { return world().IsInvoking(*this, operation); }

bool Component::CallOperation(std::string_view name) { return CallOperation(name, Json()); }
bool Component::CallOperation(std::string_view name, const Json& argument) {
  return CallNamed(name, argument, nullptr);
}
bool Component::CallOperation(std::string_view name, const Component& caller) {
  return CallNamed(name, Json(), &caller);
}
bool Component::CallOperation(std::string_view name, const Json& argument, const Component& caller) {
  return CallNamed(name, argument, &caller);
}

// True means the operation was found and called, not that it succeeded. A detached component fails
// silently, since the report needs an object to name.
bool Component::CallNamed(std::string_view name, const Json& argument, const Component* caller) {
  const OperationInfo* op = Type().FindOperation(name);
  if (!op) {
    if (object_) ReportUnansweredCall(name, *object_, caller);
    return false;
  }
  op->call(*this, argument);
  return true;
}

}  // namespace eng
