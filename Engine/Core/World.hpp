#pragma once
// The world: every live scene object, the frame and its phases, the clocks,
// timed routines, delayed calls and destroys, and scene loading.
//
// One frame, in order (World::Frame):
//   1. clocks advance (unscaled time clamped to maximumDeltaTime, then scaled)
//   2. pending Start steps
//   3. physics steps: as many fixed steps as scaled time demands (at most
//      kMaxStepsPerFrame; the rest is dropped): FixedUpdate of every
//      component, then each system's FixedStep (the physics step delivers
//      its contacts there, after the step)
//   4. pending Start steps, then Update of every component
//   5. delayed destroys and delayed calls that are due, then timed routines
//   6. each system's AfterUpdate (animation and its events)
//   7. pending Start steps, then LateUpdate of every component
//   8. each system's AfterLateUpdate (particles, audio, UI layout)
//   9. end of frame: destroys take effect, then a requested scene load
// Within one phase, components run in creation order.
//
// Lookups by name and by tag find inactive objects too (the main menu finds
// its fade overlay by tag while it is hidden), the first created first, and
// answer from indexes kept up to date on every create, rename, retag and
// destroy; lookups by component kind skip inactive objects unless asked and
// walk the world.
//
// A destroy costs what the destroyed objects and components own, not what
// the world holds: the lists leave a hole where it was, closed up at the end
// of a frame once holes make up a quarter of the list.
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Time.hpp"

namespace eng {

class Template;

// An engine module that runs at set points of the frame (physics, animation,
// audio, UI). Systems run in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeforeFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  // The end-of-frame commit: objects and components about to go.
  virtual void OnComponentDestroyed(Component& /*c*/) {}
};

// The live objects in creation order: a view of the world's own list, for
// walking it at once (not to be kept).
class LiveObjects {
 public:
  using Slots = std::vector<std::shared_ptr<Object>>;
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::shared_ptr<Object>;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;
    Iterator() = default;
    Iterator(Slots::const_iterator at, Slots::const_iterator end) : at_(at), end_(end) { SkipHoles(); }
    reference operator*() const { return *at_; }
    pointer operator->() const { return &*at_; }
    Iterator& operator++() {
      ++at_;
      SkipHoles();
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++*this;
      return was;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }
    bool operator!=(const Iterator& other) const { return at_ != other.at_; }

   private:
    void SkipHoles() {
      while (at_ != end_ && !*at_) ++at_;
    }
    Slots::const_iterator at_, end_;
  };
  explicit LiveObjects(const Slots& slots) : slots_(&slots) {}
  Iterator begin() const { return {slots_->begin(), slots_->end()}; }
  Iterator end() const { return {slots_->end(), slots_->end()}; }

 private:
  const Slots* slots_;
};

// Builds a scene's objects (staged: not yet live); set by the content loader.
// Returns false, having logged why, when the scene cannot be loaded.
using SceneBuilder =
    std::function<bool(World& world, const std::string& sceneName, std::vector<std::shared_ptr<Object>>& staged)>;

class World {
 public:
  static constexpr int kMaxStepsPerFrame = 8;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- The frame ----
  void Frame(float unscaledDeltaTime);
  const TimeState& time() const { return time_; }
  TimeState& mutableTime() { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  // ---- Objects ----
  // A new, empty, active object at the origin (its components' Awake runs as they are added).
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // A copy of a template: named "<template root name>(Clone)", at a world position and
  // rotation, optionally under a parent. Its creation steps run inside this call.
  Object* Instantiate(const Template& tmpl, Vec3 position, Quat rotation = Quat::Identity(), Object* parent = nullptr);
  Object* Instantiate(const Template& tmpl);  // at the template's own position
  // Destroys at the end of this frame (or after `delay` seconds of scaled time, then at the
  // end of that frame). Until then the target is live and found by lookups. Twice is harmless.
  void Destroy(Object* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  // Marks a root object (and its subtree) to survive scene loads.
  void DontDestroyOnLoad(Object* object);

  Object* Find(std::string_view name) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every live object, in creation order.
  LiveObjects objects() const { return LiveObjects(objects_); }
  std::size_t objectCount() const { return objects_.size() - freedObjectSlots_; }

  // ---- Scenes ----
  void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Takes effect at the end of the frame. The last request of a frame wins.
  void LoadScene(const std::string& name);
  // Loads at once (used at start-up and by tests). False when the scene could not be built.
  bool LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  const std::vector<std::string>& scenesLoaded() const { return scenesLoaded_; }
  bool loadPending() const { return pendingScene_.has_value(); }
  // Called after each scene load (for example to flush the preference store).
  void AddSceneLoadedListener(std::function<void(const std::string&)> fn) { sceneListeners_.push_back(std::move(fn)); }

  // ---- Systems ----
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args);
  template <typename T>
  T* GetSystem() const;

  // ---- Used by the engine's own pieces ----
  // Makes staged objects live: registers them, then activates the roots.
  void Commit(std::vector<std::shared_ptr<Object>>& staged);
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(Component& owner, RoutineId id);
  void StopRoutines(Component& owner);
  void AddInvoke(Component& owner, const std::string& op, float delay, float repeatRate);
  void CancelInvoke(Component& owner, const std::string& op);
  bool IsInvoking(const Component& owner, const std::string& op) const;
  void OnObjectActivated(Object& object);
  void OnObjectDeactivated(Object& object);
  void OnComponentAttached(Object& object, Component& component);
  void OnComponentEnabledChanged(Component& component);
  void OnTagChanged(Object& object, const std::string& oldTag);
  void OnNameChanged(Object& object, const std::string& oldName);
  uint64_t NextSerial() { return ++serial_; }
  // Immediately removes everything (tests, shutdown). No OnDestroy is skipped.
  void Clear();
  // Runs the end-of-frame commit now (tests that drive phases by hand).
  void CommitEndOfFrame();

 private:
  struct RoutineEntry {
    Component* owner;
    RoutineId id;
    Routine routine;
    bool dead = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string op;
    double dueAt;
    float repeatRate;  // < 0: once
    int64_t startFrame;
    bool dead = false;
  };
  struct DelayedDestroy {
    Handle<Object> object;
    Handle<Component> component;
    double dueAt;
  };

  // Objects by name or by tag: the live ones of each key, by when they went live.
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ObjectIndex = std::unordered_map<std::string, std::map<uint64_t, Object*>, StringHash, std::equal_to<>>;
  enum class Activation { CreationOnly, Full };

  void RunStarts();
  void RunPhase(FramePhase phase, void (Component::*hook)());
  void RunDueDelays();
  void RunRoutines();
  void Activate(Component& component, Activation upTo);
  void Deactivate(Component& component, bool stopRoutines);
  void Register(const std::shared_ptr<Object>& object);
  void RegisterComponent(Component& component);
  void DestroyNow(Object& object);
  void MarkGoing(const std::vector<Object*>& roots);
  void DestroyComponentNow(Component& component);
  void UnregisterComponent(Component& component);
  void UnloadSceneObjects();
  void CloseHoles();
  void EndRoutine(RoutineEntry& entry);
  void EndInvoke(InvokeEntry& entry);
  void PublishClock();
  static void AddToIndex(ObjectIndex& index, const std::string& key, Object& object);
  static void RemoveFromIndex(ObjectIndex& index, const std::string& key, Object& object);
  static Object* FirstIn(const ObjectIndex& index, std::string_view key);

  TimeState time_;
  double fixedAccumulator_ = 0;
  uint64_t serial_ = 0;
  RoutineId nextRoutineId_ = 0;

  // Live objects and components in creation order; a destroyed one leaves a
  // null hole until CloseHoles.
  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<Component*> components_;
  std::size_t freedObjectSlots_ = 0;
  std::size_t freedComponentSlots_ = 0;
  // Per frame phase, the components whose kind overrides its hook, in creation
  // order, with holes like components_: a phase costs what has work in it.
  std::array<std::vector<Component*>, kFramePhaseCount> phaseComponents_;
  std::array<std::size_t, kFramePhaseCount> freedPhaseSlots_{};
  uint64_t liveOrder_ = 0;
  ObjectIndex byName_;
  ObjectIndex byTag_;
  std::vector<Component*> startQueue_;  // null where a queued component was destroyed
  std::vector<Handle<Object>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<DelayedDestroy> delayedDestroys_;

  SceneBuilder sceneBuilder_;
  std::optional<std::string> pendingScene_;
  std::string activeScene_;
  std::vector<std::string> scenesLoaded_;
  std::vector<std::function<void(const std::string&)>> sceneListeners_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
};

// The world the game runs in; set by the app (and by tests).
World& CurrentWorld();
bool HasCurrentWorld();
void SetCurrentWorld(World* world);

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}
template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects()) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>()) out.push_back(t);
  }
  return out;
}
template <typename T, typename... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *system;
  systemsByType_[typeid(T)] = system.get();
  systems_.push_back(std::move(system));
  return ref;
}
template <typename T>
T* World::GetSystem() const {
  auto it = systemsByType_.find(typeid(T));
  return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace eng
