#pragma once
// Components: the behaviour attached to scene objects. The world calls them,
// in creation order within each phase:
//   Awake       once, when the object is first active (for a copy: inside the copy call)
//   OnEnable    each time the component becomes enabled and its object active
//   Start       once, before its first frame update (after every Awake of its scene)
//   FixedUpdate every physics step, before the step
//   Update      every frame
//   LateUpdate  every frame, after all frame updates, routines and animation
//   contacts    after each physics step (see Physics/Collider2D.hpp)
//   OnDisable   when disabled or its object deactivated
//   OnDestroy   at the end of the frame the destroy took effect in
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/Routine.hpp"

namespace eng {

class Object;
class Transform;
class World;
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  virtual const ComponentType& Type() const = 0;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyPending() const { return destroyPending_; }

  // Lookups relative to this component's object.
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInParent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines belong to this component: they end when it is destroyed
  // or its object deactivated (disabling the component alone does not stop them).
  // The routine runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls a named operation of this component after `delay` seconds of
  // scaled time, once or every `repeatRate` seconds; cancelled by name
  // (empty name: all of this component's) or when the component is destroyed.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
  void CancelInvoke(const std::string& operation = "");
  bool IsInvoking(const std::string& operation = "") const;

  // Calls one of this component's named operations now; false when it has none
  // of that name (reported as Object::CallOperation reports it, naming `caller`).
  bool CallOperation(std::string_view name);  // with no argument
  bool CallOperation(std::string_view name, const Json& argument);
  bool CallOperation(std::string_view name, const Component& caller);
  bool CallOperation(std::string_view name, const Json& argument, const Component& caller);

  template <typename U>
  std::weak_ptr<U> WeakSelf() {
    return std::weak_ptr<U>(std::static_pointer_cast<U>(shared_from_this()));
  }

  // Lifecycle hooks; see the top of this file.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // Engine bookkeeping; game code never touches these.
  struct Lifecycle {
    bool awoken = false;
    bool enableNotified = false;
    bool started = false;
    bool queuedForStart = false;
    uint64_t serial = 0;                           // creation order across the world
    std::size_t slot = 0;                          // place in the world's list of live components
    int liveRoutines = 0;                          // timed routines and delayed calls still due, so a
    int liveInvokes = 0;                           // destroy need not search the world's lists for them
    std::size_t phaseSlot[kFramePhaseCount] = {};  // places in the world's lists of each frame phase
  };
  Lifecycle& lifecycle() { return lifecycle_; }
  const Lifecycle& lifecycle() const { return lifecycle_; }

 private:
  bool CallNamed(std::string_view name, const Json& argument, const Component* caller);
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool destroyPending_ = false;
  Lifecycle lifecycle_;
};

// Which contact hooks kind T overrides: an override declared in T or in a
// base between it and Component gives the hook's member pointer that class's type.
template <typename T>
uint8_t ContactHooksOf() {
  auto overrides = [](bool overridden, ContactHook hook) { return overridden ? hook : 0; };
  return static_cast<uint8_t>(
      overrides(!std::is_same_v<decltype(&T::OnTriggerEnter2D), decltype(&Component::OnTriggerEnter2D)>,
                kTriggerEnterHook) |
      overrides(!std::is_same_v<decltype(&T::OnTriggerStay2D), decltype(&Component::OnTriggerStay2D)>,
                kTriggerStayHook) |
      overrides(!std::is_same_v<decltype(&T::OnTriggerExit2D), decltype(&Component::OnTriggerExit2D)>,
                kTriggerExitHook) |
      overrides(!std::is_same_v<decltype(&T::OnCollisionEnter2D), decltype(&Component::OnCollisionEnter2D)>,
                kCollisionEnterHook) |
      overrides(!std::is_same_v<decltype(&T::OnCollisionStay2D), decltype(&Component::OnCollisionStay2D)>,
                kCollisionStayHook) |
      overrides(!std::is_same_v<decltype(&T::OnCollisionExit2D), decltype(&Component::OnCollisionExit2D)>,
                kCollisionExitHook));
}

template <typename T>
uint8_t FrameHooksOf() {
  auto overrides = [](bool overridden, FramePhase phase) { return overridden ? 1u << phase : 0u; };
  return static_cast<uint8_t>(
      overrides(!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>, kFixedUpdatePhase) |
      overrides(!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>, kUpdatePhase) |
      overrides(!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>, kLateUpdatePhase));
}

}  // namespace eng

#include "Engine/Core/Object.hpp"

namespace eng {
template <typename T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace eng
