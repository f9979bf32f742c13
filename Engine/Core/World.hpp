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
// its fade overlay by tag while it is hidden); lookups by component kind
// skip inactive objects unless asked.
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// Builds a scene's objects (staged: not yet live); set by the content loader.
// Returns false, having logged why, when the scene cannot be loaded.
using SceneBuilder = std::function<bool(World& world, const std::string& sceneName,
                                        std::vector<std::shared_ptr<Object>>& staged)>;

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
  Object* Instantiate(const Template& tmpl, Vec3 position, Quat rotation = Quat::Identity(),
                      Object* parent = nullptr);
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
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every live object, in creation order.
  const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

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
  template <typename T, typename... Args> T& AddSystem(Args&&... args);
  template <typename T> T* GetSystem() const;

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

  void RunStarts();
  void RunPhase(void (Component::*hook)());
  void RunDueDelays();
  void RunRoutines();
  void AwakeAndEnable(Object& object);
  void DisableAll(Object& object);
  void DestroyNow(Object& object);
  void MarkGoing(const std::vector<Object*>& roots);
  void DestroyComponentNow(Component& component);
  void UnregisterComponent(Component& component);
  void UnloadSceneObjects();
  void PublishClock();

  TimeState time_;
  double fixedAccumulator_ = 0;
  uint64_t serial_ = 0;
  RoutineId nextRoutineId_ = 0;

  std::vector<std::shared_ptr<Object>> objects_;
  std::unordered_map<std::string, std::vector<Object*>> byTag_;
  std::vector<Component*> components_;  // live, in creation order
  std::vector<Component*> startQueue_;
  std::vector<Object*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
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
  for (const auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}
template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& o : objects_) {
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
