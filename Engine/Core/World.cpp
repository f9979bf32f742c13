#include "Engine/Core/World.hpp"

#include <algorithm>

#include "Engine/Core/Template.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {
World* g_current = nullptr;

template <typename T>
void EraseValue(std::vector<T*>& v, T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}
}  // namespace

World& CurrentWorld() { return *g_current; }
bool HasCurrentWorld() { return g_current != nullptr; }
void SetCurrentWorld(World* world) { g_current = world; }

const TimeState& Time() {
  static const TimeState idle;
  return g_current ? g_current->time() : idle;
}
void SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}

World::World() { PublishClock(); }

World::~World() {
  Clear();
  if (g_current == this) g_current = nullptr;
}

void World::PublishClock() {
  SetRoutineClock(RoutineClock{time_.frameCount, time_.time, time_.unscaledTime});
}

// ---------------------------------------------------------------- the frame

void World::Frame(float unscaledDeltaTime) {
  World* previous = g_current;
  g_current = this;

  float unscaled = std::clamp(unscaledDeltaTime, 0.0f, time_.maximumDeltaTime);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  float scaled = unscaled * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  PublishClock();

  for (auto& s : systems_) s->BeforeFrame();
  RunStarts();

  // Physics steps on scaled time; catch-up clamped so a long frame cannot snowball.
  fixedAccumulator_ += scaled;
  int steps = 0;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7 && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    RunPhase(&Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = scaled;
    RunStarts();
  }
  if (steps == kMaxStepsPerFrame && fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.fixedStepFraction =
      time_.fixedDeltaTime > 0 ? std::clamp(float(fixedAccumulator_ / time_.fixedDeltaTime), 0.0f, 1.0f) : 0.0f;

  RunStarts();
  RunPhase(&Component::Update);
  RunDueDelays();
  RunRoutines();
  for (auto& s : systems_) s->AfterUpdate();
  RunStarts();
  RunPhase(&Component::LateUpdate);
  for (auto& s : systems_) s->AfterLateUpdate();

  CommitEndOfFrame();
  g_current = previous ? previous : this;
}

void World::RunStarts() {
  // Start steps may create objects that queue further starts: run until none are left.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    batch.swap(startQueue_);
    std::sort(batch.begin(), batch.end(),
              [](Component* a, Component* b) { return a->lifecycle().serial < b->lifecycle().serial; });
    for (Component* c : batch) {
      c->lifecycle().queuedForStart = false;
      if (c->lifecycle().started) continue;
      if (!c->IsActiveAndEnabled()) continue;  // re-queued when enabled again
      c->lifecycle().started = true;
      c->Start();
    }
  }
}

void World::RunPhase(void (Component::*hook)()) {
  // Components added during the phase wait for the next frame; those removed
  // only go at the end of the frame, so indices stay valid.
  size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->lifecycle().started || !c->IsActiveAndEnabled()) continue;
    (c->*hook)();
  }
}

void World::RunDueDelays() {
  size_t count = delayedDestroys_.size();
  for (size_t i = 0; i < count; ++i) {
    auto& d = delayedDestroys_[i];
    if (time_.time + 1e-9 < d.dueAt) continue;
    if (Object* o = d.object.Get()) Destroy(o);
    if (Component* c = d.component.Get()) Destroy(c);
    d.dueAt = -1;  // marks done
  }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return d.dueAt < 0; }),
                         delayedDestroys_.end());

  count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].dead) continue;
    if (time_.frameCount <= invokes_[i].startFrame) continue;
    if (time_.time + 1e-9 < invokes_[i].dueAt) continue;
    Component* owner = invokes_[i].owner;
    std::string op = invokes_[i].op;
    if (invokes_[i].repeatRate < 0) {
      invokes_[i].dead = true;
    } else {
      invokes_[i].dueAt += std::max(invokes_[i].repeatRate, time_.fixedDeltaTime * 0.5f);
    }
    // The call may add or cancel invokes: the vector can grow, so index again afterwards.
    if (!owner->CallOperation(op)) LogError("{} on '{}': no operation '{}' to call", owner->Type().name, owner->object().name(), op);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.dead; }),
                 invokes_.end());
}

void World::RunRoutines() {
  RoutineClock clock{time_.frameCount, time_.time, time_.unscaledTime};
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].dead) continue;
    if (!routines_[i].routine.Ready(clock)) continue;
    // Resuming may start new routines (reallocating the vector): move the routine out meanwhile.
    Routine r = std::move(routines_[i].routine);
    r.Resume();
    if (!routines_[i].dead && !r.Done()) routines_[i].routine = std::move(r);
    else routines_[i].dead = true;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; }),
                  routines_.end());
}

// ---------------------------------------------------------------- routines and invokes

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  if (!owner.object().activeInHierarchy()) {
    LogError("{} on '{}': a timed routine cannot start while the object is inactive", owner.Type().name,
             owner.object().name());
    return 0;
  }
  RoutineId id = ++nextRoutineId_;
  routines_.push_back(RoutineEntry{&owner, id, Routine{}, false});
  // Run to the first wait now; the entry is found again by id because the routine may
  // start others (growing the vector) or stop itself.
  Routine r = std::move(routine);
  r.Begin();
  for (auto& e : routines_) {
    if (e.id != id) continue;
    if (e.dead || r.Done()) e.dead = true;
    else e.routine = std::move(r);
    break;
  }
  return id;
}

void World::StopRoutine(Component& owner, RoutineId id) {
  for (auto& e : routines_)
    if (e.owner == &owner && e.id == id) {
      e.dead = true;
      e.routine = Routine{};
    }
}

void World::StopRoutines(Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner && !e.dead) {
      e.dead = true;
      e.routine = Routine{};  // destroys the frame (and any routine it awaits) now
    }
}

void World::AddInvoke(Component& owner, const std::string& op, float delay, float repeatRate) {
  if (!owner.Type().FindOperation(op)) {
    LogError("{} on '{}': no operation '{}' to call later", owner.Type().name, owner.object().name(), op);
    return;
  }
  invokes_.push_back(InvokeEntry{&owner, op, time_.time + std::max(0.0f, delay), repeatRate, time_.frameCount});
}

void World::CancelInvoke(Component& owner, const std::string& op) {
  for (auto& e : invokes_)
    if (e.owner == &owner && (op.empty() || e.op == op)) e.dead = true;
}

bool World::IsInvoking(const Component& owner, const std::string& op) const {
  for (const auto& e : invokes_)
    if (!e.dead && e.owner == &owner && (op.empty() || e.op == op)) return true;
  return false;
}

// ---------------------------------------------------------------- objects

Object* World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  if (parent) object->SetParent(parent, false);
  std::vector<std::shared_ptr<Object>> staged{object};
  Commit(staged);
  return object.get();
}

void World::Commit(std::vector<std::shared_ptr<Object>>& staged) {
  for (auto& o : staged) {
    o->registered_ = true;
    objects_.push_back(o);
    byTag_[o->tag_].push_back(o.get());
    for (auto& c : o->components_) {
      c->lifecycle().serial = NextSerial();
      components_.push_back(c.get());
    }
  }
  // Every creation step first, then the enables, so a scene's objects see each other.
  std::vector<Object*> activated;
  for (auto& o : staged) {
    bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (o->parent_ && !o->parent_->registered_) active = false;
    o->activeInHierarchy_ = active;
    if (active) activated.push_back(o.get());
  }
  for (Object* o : activated)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.lifecycle().awoken && o->activeInHierarchy_) {
        c.lifecycle().awoken = true;
        c.Awake();
      }
    }
  for (Object* o : activated) {
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.enabled_ && c.lifecycle().awoken && !c.lifecycle().enableNotified && o->activeInHierarchy_) {
        c.lifecycle().enableNotified = true;
        c.OnEnable();
      }
      if (!c.lifecycle().started && !c.lifecycle().queuedForStart) {
        c.lifecycle().queuedForStart = true;
        startQueue_.push_back(&c);
      }
    }
  }
}

Object* World::Instantiate(const Template& tmpl) {
  std::vector<std::shared_ptr<Object>> staged;
  Object* root = tmpl.Build(*this, staged);
  if (!root) return nullptr;
  root->SetName(root->name() + "(Clone)");
  Commit(staged);
  return root;
}

Object* World::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Object* parent) {
  std::vector<std::shared_ptr<Object>> staged;
  Object* root = tmpl.Build(*this, staged);
  if (!root) return nullptr;
  root->SetName(root->name() + "(Clone)");
  if (parent) root->SetParent(parent, false);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  Commit(staged);
  return root;
}

void World::AwakeAndEnable(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;  // a handler deactivated it again
    Component& c = *o.components_[i];
    if (c.destroyPending_) continue;
    if (!c.lifecycle().awoken) {
      c.lifecycle().awoken = true;
      c.Awake();
    }
    if (c.enabled_ && !c.lifecycle().enableNotified && o.activeInHierarchy_) {
      c.lifecycle().enableNotified = true;
      c.OnEnable();
    }
    if (c.enabled_ && !c.lifecycle().started && !c.lifecycle().queuedForStart) {
      c.lifecycle().queuedForStart = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::OnObjectActivated(Object& object) { AwakeAndEnable(object); }

void World::OnObjectDeactivated(Object& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    StopRoutines(c);
    if (c.lifecycle().enableNotified) {
      c.lifecycle().enableNotified = false;
      c.OnDisable();
    }
  }
}

void World::OnComponentAttached(Object& object, Component& c) {
  c.lifecycle().serial = NextSerial();
  components_.push_back(&c);
  if (!object.activeInHierarchy_) return;
  c.lifecycle().awoken = true;
  c.Awake();
  if (c.enabled_ && object.activeInHierarchy_ && !c.lifecycle().enableNotified) {
    c.lifecycle().enableNotified = true;
    c.OnEnable();
  }
  if (!c.lifecycle().queuedForStart && !c.lifecycle().started) {
    c.lifecycle().queuedForStart = true;
    startQueue_.push_back(&c);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (!c.object().activeInHierarchy()) return;
  if (c.enabled_) {
    if (!c.lifecycle().awoken) {
      c.lifecycle().awoken = true;
      c.Awake();
    }
    if (!c.lifecycle().enableNotified) {
      c.lifecycle().enableNotified = true;
      c.OnEnable();
    }
    if (!c.lifecycle().started && !c.lifecycle().queuedForStart) {
      c.lifecycle().queuedForStart = true;
      startQueue_.push_back(&c);
    }
  } else if (c.lifecycle().enableNotified) {
    c.lifecycle().enableNotified = false;
    c.OnDisable();
  }
}

void World::OnTagChanged(Object& object, const std::string& oldTag) {
  auto& list = byTag_[oldTag];
  EraseValue(list, &object);
  // Keep creation order within the tag list.
  auto& now = byTag_[object.tag_];
  auto pos = std::lower_bound(now.begin(), now.end(), &object,
                              [](Object* a, Object* b) { return a->serial() < b->serial(); });
  now.insert(pos, &object);
}

Object* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name) return o.get();
  return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end() || it->second.empty()) return nullptr;
  return it->second.front();
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  auto it = byTag_.find(std::string(tag));
  if (it == byTag_.end()) return {};
  return it->second;
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  object->root()->surviveLoads_ = true;
}

// ---------------------------------------------------------------- destroying

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back(DelayedDestroy{Handle<Object>(object), {}, time_.time + delay});
    return;
  }
  object->destroyPending_ = true;
  pendingDestroyObjects_.push_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back(DelayedDestroy{{}, Handle<Component>(component), time_.time + delay});
    return;
  }
  component->destroyPending_ = true;
  pendingDestroyComponents_.push_back(component);
}

void World::CommitEndOfFrame() {
  // Handlers of OnDestroy may destroy more: loop until nothing is pending.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingDestroyComponents_);
    for (Component* c : comps)
      if (!c->object().destroyPending_) DestroyComponentNow(*c);
    std::vector<Object*> objs;
    objs.swap(pendingDestroyObjects_);
    for (Object* o : objs) {
      // Skip objects already removed as part of an ancestor's subtree.
      bool stillThere = std::any_of(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
      if (stillThere) DestroyNow(*o);
    }
  }
  if (pendingScene_) {
    std::string name = *pendingScene_;
    pendingScene_.reset();
    LoadSceneNow(name);
  }
}

void World::DisableAll(Object& object) {
  for (auto& c : object.components_) {
    StopRoutines(*c);
    if (c->lifecycle().enableNotified) {
      c->lifecycle().enableNotified = false;
      c->OnDisable();
    }
  }
}

void World::UnregisterComponent(Component& c) {
  StopRoutines(c);
  CancelInvoke(c, "");
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  EraseValue(components_, &c);
  EraseValue(startQueue_, &c);
  for (auto& e : routines_)
    if (e.owner == &c) e.dead = true;
  for (auto& e : invokes_)
    if (e.owner == &c) e.dead = true;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; }),
                  routines_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.dead; }),
                 invokes_.end());
}

void World::DestroyComponentNow(Component& c) {
  Object& o = c.object();
  if (c.lifecycle().enableNotified) {
    c.lifecycle().enableNotified = false;
    c.OnDisable();
  }
  if (c.lifecycle().awoken) c.OnDestroy();
  UnregisterComponent(c);
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // the last shared owner: handles now read empty
}

void World::MarkGoing(const std::vector<Object*>& roots) {
  for (Object* r : roots) {
    std::vector<Object*> all;
    r->CollectHierarchy(all);
    for (Object* o : all) o->destroyPending_ = true;
  }
}

void World::DestroyNow(Object& root) {
  std::vector<Object*> all;
  root.CollectHierarchy(all);
  for (Object* o : all) {
    o->destroyPending_ = true;
    DisableAll(*o);
  }
  for (Object* o : all)
    for (auto& c : o->components_)
      if (c->lifecycle().awoken) c->OnDestroy();
  for (Object* o : all)
    for (auto& c : o->components_) UnregisterComponent(*c);
  if (root.parent_) {
    auto& siblings = root.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    root.parent_ = nullptr;
  }
  for (Object* o : all) {
    EraseValue(byTag_[o->tag_], o);
    EraseValue(pendingDestroyObjects_, o);
    o->registered_ = false;
  }
  // Release ownership last: components first (their handles go empty), then the objects.
  std::vector<std::shared_ptr<Object>> keepAlive;
  for (Object* o : all) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    if (it != objects_.end()) {
      keepAlive.push_back(*it);
      objects_.erase(it);
    }
  }
  for (auto& o : keepAlive) {
    o->children_.clear();
    o->parent_ = nullptr;
    o->components_.clear();
  }
}

// ---------------------------------------------------------------- scenes

void World::LoadScene(const std::string& name) { pendingScene_ = name; }

void World::UnloadSceneObjects() {
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->surviveLoads_) roots.push_back(o.get());
  // Everything that goes is marked first, so objects unloaded later do not react
  // (to contact exits, say) to those unloaded before them.
  MarkGoing(roots);
  for (Object* r : roots) DestroyNow(*r);
  pendingDestroyObjects_.clear();
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object && !d.component; }),
                         delayedDestroys_.end());
}

bool World::LoadSceneNow(const std::string& name) {
  if (!sceneBuilder_) {
    LogError("Scene '{}' cannot load: no scene builder is set", name);
    return false;
  }
  std::vector<std::shared_ptr<Object>> staged;
  if (!sceneBuilder_(*this, name, staged)) {
    LogError("Scene '{}' refused to load; the current scene stays", name);
    return false;
  }
  World* previous = g_current;
  g_current = this;
  UnloadSceneObjects();
  activeScene_ = name;
  scenesLoaded_.push_back(name);
  Log("Scene loaded: {}", name);
  Commit(staged);
  for (auto& fn : sceneListeners_) fn(name);
  g_current = previous ? previous : this;
  return true;
}

void World::Clear() {
  World* previous = g_current;
  g_current = this;
  std::vector<Object*> roots;
  for (auto& o : objects_)
    if (!o->parent_) roots.push_back(o.get());
  MarkGoing(roots);
  for (Object* r : roots) DestroyNow(*r);
  objects_.clear();
  byTag_.clear();
  components_.clear();
  startQueue_.clear();
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  routines_.clear();
  invokes_.clear();
  delayedDestroys_.clear();
  g_current = previous;
}

}  // namespace eng
