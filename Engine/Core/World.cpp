/*
 * Runs the live objects from creation to destruction. Objects enter through Commit, which
 * registers them and then runs their creation and enable steps; Frame moves the clocks on and runs
 * starts, physics steps, updates, delayed calls, routines and late updates in turn. Destroys and
 * scene loads asked for along the way are carried out at the end of the frame. Hooks may add or
 * remove things while a list is being walked, so ended entries are first marked or nulled and only
 * later packed away.
 */
#include "Engine/Core/World.hpp"

#include <algorithm>

#include "Engine/Core/Template.hpp"
#include "Engine/Core/detail/HierarchyChanges.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {
World* g_current = nullptr;

// Holes are closed once they make up a quarter of a list, so each destroy
// pays a bounded share of the pass that closes them.
bool WorthClosing(std::size_t holes, std::size_t size) { return holes > 0 && holes * 4 >= size; }
}  // namespace

// Dereferences the pointer unchecked, so a world must be current; HasCurrentWorld tells whether
// one is.
World& CurrentWorld() { return *g_current; }
bool HasCurrentWorld() { return g_current != nullptr; }
void SetCurrentWorld(World* world) { g_current = world; }

// Without a current world this gives a constant default state, with the clocks at 0 and the time
// scale at 1.
const TimeState& Time() {
  static const TimeState idle;
  return g_current ? g_current->time() : idle;
}
void SetTimeScale(float scale) {
  if (g_current) g_current->SetTimeScale(scale);
}

// Publishes the starting clock, so a routine begun before the first frame does not take its times
// from a clock set earlier by another world.
World::World() { PublishClock(); }

// Clear runs the disable and destroy hooks while the members still exist. It puts g_current back
// afterwards, so a pointer to this world has to be dropped here.
World::~World() {
  Clear();
  if (g_current == this) g_current = nullptr;
}

// The routine code keeps a copy of these values, so this has to be called again whenever the
// clocks move; new waits take their start from that copy.
void World::PublishClock() { SetRoutineClock(RoutineClock{time_.frameCount, time_.time, time_.unscaledTime}); }

// ---------------------------------------------------------------- the frame

void World::Frame(float unscaledDeltaTime) {
  // Hooks reach the world and its clocks through g_current. An earlier world is put back at the
  // end of the frame; if there was none, this one stays current.
  World* previous = g_current;
  g_current = this;

  // A negative time counts as 0 and a long one is cut: with the default maximum of a third of a
  // second, a 2 second stall moves both clocks by a third of a second at most, at time scale 1.
  float unscaled = std::clamp(unscaledDeltaTime, 0.0f, time_.maximumDeltaTime);
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaled;
  time_.unscaledTime += unscaled;
  float scaled = unscaled * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;
  PublishClock();

  for (auto& s : systems_) s->BeforeFrame();
  // RunPhase passes over components whose Start has not run, so the queue is emptied before each
  // phase and after each physics step.
  RunStarts();

  // Physics steps on scaled time; catch-up clamped so a long frame cannot snowball.
  fixedAccumulator_ += scaled;
  int steps = 0;
  // The small tolerance lets a sum that rounding left just short of a step still count as one.
  // With steps of 0.02, a total of 0.05 gives two steps, cap permitting, and leaves 0.01, which
  // makes fixedStepFraction 0.5.
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7 && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    RunPhase(kFixedUpdatePhase, &Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    // Update and the later phases must see the frame's own delta again, not the step's.
    time_.deltaTime = scaled;
    RunStarts();
  }
  // At the cap with more than a step still owed, the backlog is dropped, so the next frame does
  // not begin with it.
  if (steps == kMaxStepsPerFrame && fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;
  // The tolerance in the loop can take the sum slightly below zero.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.fixedStepFraction =
      time_.fixedDeltaTime > 0 ? std::clamp(float(fixedAccumulator_ / time_.fixedDeltaTime), 0.0f, 1.0f) : 0.0f;

  RunStarts();
  RunPhase(kUpdatePhase, &Component::Update);
  RunDueDelays();
  RunRoutines();
  for (auto& s : systems_) s->AfterUpdate();
  RunStarts();
  RunPhase(kLateUpdatePhase, &Component::LateUpdate);
  for (auto& s : systems_) s->AfterLateUpdate();

  CommitEndOfFrame();
  g_current = previous ? previous : this;
}

void World::RunStarts() {
  // Start steps may create objects that queue further starts: run until none are left.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    // Swapped out, so a Start that queues more components does not change the batch being walked.
    batch.swap(startQueue_);
    // Nulls stand for components that were destroyed while queued.
    std::erase(batch, nullptr);
    // Serials are given at registration, so starts within a batch follow that order and not the
    // order of enabling.
    std::sort(batch.begin(), batch.end(),
              [](Component* a, Component* b) { return a->lifecycle().serial < b->lifecycle().serial; });
    for (Component* c : batch) {
      // Cleared before the checks; otherwise a component skipped as inactive could not be queued
      // again by Activate.
      c->lifecycle().queuedForStart = false;
      if (c->lifecycle().started) continue;
      if (!c->IsActiveAndEnabled()) continue;  // re-queued when enabled again
      // Set before the call, so that disabling and enabling inside Start does not queue it a
      // second time.
      c->lifecycle().started = true;
      c->Start();
    }
  }
}

void World::RunPhase(FramePhase phase, void (Component::*hook)()) {
  // Components added during the phase wait for the next frame; those removed
  // only go at the end of the frame, so indices stay valid.
  const std::vector<Component*>& list = phaseComponents_[phase];
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    // Checked at the moment of the call, so a component disabled or deactivated by an earlier one
    // in the same pass is skipped. A null is the hole left by a destroyed component.
    if (!c || !c->lifecycle_.started || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
    (c->*hook)();
  }
}

void World::RunDueDelays() {
  size_t count = delayedDestroys_.size();
  for (size_t i = 0; i < count; ++i) {
    auto& d = delayedDestroys_[i];
    if (time_.time + 1e-9 < d.dueAt) continue;
    // An immediate Destroy appends to the pending lists and not to delayedDestroys_, so d stays
    // valid. A target that has already gone reads as null.
    if (Object* o = d.object.Get()) Destroy(o);
    if (Component* c = d.component.Get()) Destroy(c);
    d.dueAt = -1;  // marks done
  }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return d.dueAt < 0; }),
                         delayedDestroys_.end());

  // Taken once, so calls added during the pass wait for a later frame.
  count = invokes_.size();
  for (size_t i = 0; i < count; ++i) {
    if (invokes_[i].dead) continue;
    // Even a delay of 0 does not fire in the frame it was added: added in frame 5, it runs in
    // frame 6 at the earliest.
    if (time_.frameCount <= invokes_[i].startFrame) continue;
    if (time_.time + 1e-9 < invokes_[i].dueAt) continue;
    Component* owner = invokes_[i].owner;
    std::string op = invokes_[i].op;
    // A negative rate means a single call. It is ended before the operation runs, so the operation
    // can schedule itself again and IsInvoking no longer counts this entry.
    if (invokes_[i].repeatRate < 0) {
      EndInvoke(invokes_[i]);
    } else {
      // Counts on from the due time and not from now, so lateness does not add up: due at 1.00
      // with a rate of 0.5 and called at 1.01, it is next due at 1.50. The floor of half a physics
      // step keeps a rate of 0 moving forward.
      invokes_[i].dueAt += std::max(invokes_[i].repeatRate, time_.fixedDeltaTime * 0.5f);
    }
    // The call may add or cancel invokes: the vector can grow, so index again afterwards.
    owner->CallOperation(op);  // AddInvoke made sure the owner has it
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
    // A routine that stopped itself has a dead entry by now. Its frame was held in r and not in
    // the entry, so it is freed only after Resume has returned, not while it was running.
    if (!routines_[i].dead && !r.Done())
      routines_[i].routine = std::move(r);
    else
      EndRoutine(routines_[i]);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead; }),
                  routines_.end());
}

// ---------------------------------------------------------------- routines and invokes

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  // On refusal the routine is destroyed without having run any of its body, as it starts
  // suspended.
  if (!owner.object().activeInHierarchy()) {
    LogError("{} on '{}': a timed routine cannot start while the object is inactive", owner.Type().name,
             owner.object().name());
    return 0;
  }
  RoutineId id = ++nextRoutineId_;
  // Entered before the first run, still empty, so that StopRoutines called from inside the body
  // finds it and marks it dead.
  routines_.push_back(RoutineEntry{&owner, id, Routine{}, false});
  owner.lifecycle().liveRoutines += 1;
  // Run to the first wait now; the entry is found again by id because the routine may
  // start others (growing the vector) or stop itself.
  Routine r = std::move(routine);
  r.Begin();
  for (auto& e : routines_) {
    if (e.id != id) continue;
    // A routine that ran to its end is closed at once and one with a wait left is parked in its
    // entry. If it stopped itself, the entry is dead and r frees the frame on return.
    if (!e.dead && r.Done())
      EndRoutine(e);
    else if (!e.dead)
      e.routine = std::move(r);
    break;
  }
  return id;
}

// Entries are only marked here; the frame's routine pass drops them. An ended entry's
// owner may be gone, so nothing reads it after this.
void World::EndRoutine(RoutineEntry& e) {
  // Keeps the owner's count right when an entry is ended twice, as when a routine stops itself and
  // RunRoutines then closes it.
  if (e.dead) return;
  e.dead = true;
  e.owner->lifecycle().liveRoutines -= 1;
  e.routine = Routine{};  // destroys the frame (and any routine it awaits) now
}

// Only marks the entry, so cancelling from inside a called operation does not shift the indices
// that RunDueDelays is using; that pass erases it later.
void World::EndInvoke(InvokeEntry& e) {
  if (e.dead) return;
  e.dead = true;
  e.owner->lifecycle().liveInvokes -= 1;
}

void World::StopRoutine(Component& owner, RoutineId id) {
  // The owner's count spares a walk over the whole world's routines when it has none.
  if (owner.lifecycle().liveRoutines == 0) return;
  for (auto& e : routines_)
    if (!e.dead && e.owner == &owner && e.id == id) EndRoutine(e);
}

void World::StopRoutines(Component& owner) {
  if (owner.lifecycle().liveRoutines == 0) return;
  for (auto& e : routines_)
    if (!e.dead && e.owner == &owner) EndRoutine(e);
}

void World::AddInvoke(Component& owner, const std::string& op, float delay, float repeatRate) {
  if (!owner.Type().FindOperation(op)) {
    LogError("{} on '{}': no operation '{}' to call later", owner.Type().name, owner.object().name(), op);
    return;
  }
  // The due time is on the scaled clock, so a time scale of 0 holds the call back. A negative
  // delay counts as 0.
  invokes_.push_back(InvokeEntry{&owner, op, time_.time + std::max(0.0f, delay), repeatRate, time_.frameCount});
  owner.lifecycle().liveInvokes += 1;
}

// An empty op matches all of the owner's calls, which UnregisterComponent uses to cancel
// everything.
void World::CancelInvoke(Component& owner, const std::string& op) {
  if (owner.lifecycle().liveInvokes == 0) return;
  for (auto& e : invokes_)
    if (!e.dead && e.owner == &owner && (op.empty() || e.op == op)) EndInvoke(e);
}

bool World::IsInvoking(const Component& owner, const std::string& op) const {
  if (owner.lifecycle().liveInvokes == 0) return false;
  for (const auto& e : invokes_)
    if (!e.dead && e.owner == &owner && (op.empty() || e.op == op)) return true;
  return false;
}

// ---------------------------------------------------------------- objects

Object* World::CreateObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  // Parented before Commit, so its active state is worked out from the parent before any hook
  // runs.
  if (parent) object->SetParent(parent, false);
  std::vector<std::shared_ptr<Object>> staged{object};
  Commit(staged);
  return object.get();
}

// The live order must be set before the object is indexed, because it is the key within each name
// and tag. The slot must match the position in objects_, where DestroyNow looks for it.
void World::Register(const std::shared_ptr<Object>& o) {
  o->registered_ = true;
  o->liveOrder_ = ++liveOrder_;
  o->slot_ = objects_.size();
  objects_.push_back(o);
  AddToIndex(byName_, o->name_, *o);
  AddToIndex(byTag_, o->tag_, *o);
  for (auto& c : o->components_) RegisterComponent(*c);
}

// Notes the component's place in the general list and in each phase list it joins, so that removal
// goes straight to the slot without searching.
void World::RegisterComponent(Component& c) {
  c.lifecycle().serial = NextSerial();
  c.lifecycle().slot = components_.size();
  components_.push_back(&c);
  const uint8_t hooks = c.Type().frameHooks;
  for (size_t phase = 0; phase < kFramePhaseCount; ++phase) {
    // Bit n stands for phase n: a value of 5 enters the component in phases 0 and 2 and leaves it
    // out of phase 1.
    if (!((hooks >> phase) & 1u)) continue;
    c.lifecycle().phaseSlot[phase] = phaseComponents_[phase].size();
    phaseComponents_[phase].push_back(&c);
  }
}

// Registers the whole list before any hook runs, so a hook can already find the other new objects
// by name or tag. Parents must come before their children, because each child reads the active
// state its parent was given in the same pass.
void World::Commit(std::vector<std::shared_ptr<Object>>& staged) {
  if (!staged.empty()) detail::NoteHierarchyChange();
  for (auto& o : staged) Register(o);
  std::vector<Object*> activated;
  for (auto& o : staged) {
    bool active = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    // A child of an unregistered parent stays inactive, whatever the parent's own flags say.
    if (o->parent_ && !o->parent_->registered_) active = false;
    o->activeInHierarchy_ = active;
    if (active) activated.push_back(o.get());
  }
  // Every creation step first, then the enables, so a scene's objects see each other.
  for (Object* o : activated)
    for (size_t i = 0; i < o->components_.size(); ++i) Activate(*o->components_[i], Activation::CreationOnly);
  // Components are indexed afresh on each turn, as a hook may add more to the object.
  for (Object* o : activated)
    for (size_t i = 0; i < o->components_.size(); ++i) Activate(*o->components_[i], Activation::Full);
}

Object* World::Instantiate(const Template& tmpl) {
  std::vector<std::shared_ptr<Object>> staged;
  Object* root = tmpl.Build(*this, staged);
  if (!root) return nullptr;
  // Renamed ahead of Commit, so the object is registered under its final name.
  root->SetName(root->name() + "(Clone)");
  Commit(staged);
  return root;
}

Object* World::Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Object* parent) {
  std::vector<std::shared_ptr<Object>> staged;
  Object* root = tmpl.Build(*this, staged);
  if (!root) return nullptr;
  root->SetName(root->name() + "(Clone)");
  // Parent and pose are set before Commit, so Awake and OnEnable already see the object in its
  // place.
  if (parent) root->SetParent(parent, false);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  Commit(staged);
  return root;
}

// The one way a component comes to life: its creation step, then (for Full) its
// enable step and its place in the start queue, each once, and only while its object
// is active, it is enabled and it is not about to go. Each step re-checks, because the
// one before may have deactivated the object or disabled the component.
void World::Activate(Component& c, Activation upTo) {
  Object& o = c.object();
  if (!o.activeInHierarchy_ || c.destroyPending_) return;
  Component::Lifecycle& life = c.lifecycle();
  if (!life.awoken) {
    // Set before the hook, so a nested activation from inside Awake does not run it again.
    life.awoken = true;
    c.Awake();
  }
  if (upTo == Activation::CreationOnly || !c.enabled_ || !o.activeInHierarchy_) return;
  if (!life.enableNotified) {
    life.enableNotified = true;
    c.OnEnable();
  }
  // A component disabled and enabled again before its Start is still in the queue, and
  // queuedForStart keeps it from entering twice.
  if (c.enabled_ && o.activeInHierarchy_ && !life.started && !life.queuedForStart) {
    life.queuedForStart = true;
    startQueue_.push_back(&c);
  }
}

// Its way back: the disable step if the enable step ran. Deactivating the object (not
// disabling the component alone) also ends the component's timed routines.
void World::Deactivate(Component& c, bool stopRoutines) {
  if (stopRoutines) StopRoutines(c);
  if (c.lifecycle().enableNotified) {
    // Cleared before the hook, so disabling again from inside OnDisable does not repeat it. A
    // component whose OnEnable never ran gets no OnDisable either.
    c.lifecycle().enableNotified = false;
    c.OnDisable();
  }
}

void World::OnObjectActivated(Object& o) {
  // Stops early when one of the hooks deactivates the object again.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
    Activate(*o.components_[i], Activation::Full);
}

void World::OnObjectDeactivated(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) Deactivate(*o.components_[i], /*stopRoutines=*/true);
}

// Awake and, if enabled, OnEnable run inside the attach when the object is active; Start waits for
// the next emptying of the queue.
void World::OnComponentAttached(Object& /*object*/, Component& c) {
  RegisterComponent(c);
  Activate(c, Activation::Full);
}

void World::OnComponentEnabledChanged(Component& c) {
  c.object().componentsVersion_ += 1;
  detail::NoteHierarchyChange();
  // On an inactive object no hook runs now; Activate reads the enabled flag when the object
  // becomes active.
  if (!c.object().activeInHierarchy()) return;
  if (c.enabled_)
    Activate(c, Activation::Full);
  else
    Deactivate(c, /*stopRoutines=*/false);
}

// Objects that share a key are ordered by live order, so FirstIn gives the one registered
// earliest. With orders 4, 9 and 12 under one name, Find returns 4, and 9 once that one has gone.
void World::AddToIndex(ObjectIndex& index, const std::string& key, Object& object) {
  auto it = index.find(std::string_view(key));
  if (it == index.end()) it = index.emplace(key, std::map<uint64_t, Object*>()).first;
  it->second.emplace(object.liveOrder_, &object);
}

// The key must be the one the object was filed under. An emptied entry is removed, so names no
// longer in use do not pile up.
void World::RemoveFromIndex(ObjectIndex& index, const std::string& key, Object& object) {
  auto it = index.find(std::string_view(key));
  if (it == index.end()) return;
  it->second.erase(object.liveOrder_);
  if (it->second.empty()) index.erase(it);
}

Object* World::FirstIn(const ObjectIndex& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() || it->second.empty() ? nullptr : it->second.begin()->second;
}

// Expects the object to hold its new tag already; the old one is passed in because it is needed to
// find the existing entry.
void World::OnTagChanged(Object& object, const std::string& oldTag) {
  RemoveFromIndex(byTag_, oldTag, object);
  AddToIndex(byTag_, object.tag_, object);
}

void World::OnNameChanged(Object& object, const std::string& oldName) {
  RemoveFromIndex(byName_, oldName, object);
  AddToIndex(byName_, object.name_, object);
}

// Objects stay indexed until they are really removed, so inactive ones and those due to go at the
// end of the frame are found too.
Object* World::Find(std::string_view name) const { return FirstIn(byName_, name); }

Object* World::FindWithTag(std::string_view tag) const { return FirstIn(byTag_, tag); }

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  out.reserve(it->second.size());
  for (const auto& entry : it->second) out.push_back(entry.second);
  return out;
}

void World::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // Marks the root, the only level UnloadSceneObjects looks at, so calling this on a child keeps
  // its whole tree.
  object->root()->surviveLoads_ = true;
}

// ---------------------------------------------------------------- destroying

void World::Destroy(Object* object, float delay) {
  if (!object || object->destroyPending_) return;
  // A delayed destroy leaves destroyPending_ unset, so the object can still be destroyed sooner.
  // The due time is on the scaled clock.
  if (delay > 0) {
    delayedDestroys_.push_back(DelayedDestroy{Handle<Object>(object), {}, time_.time + delay});
    return;
  }
  // The object stays registered until the end of the frame. The flag makes further Destroy calls
  // do nothing and keeps Activate from running more creation or enable steps.
  object->destroyPending_ = true;
  pendingDestroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back(DelayedDestroy{{}, Handle<Component>(component), time_.time + delay});
    return;
  }
  component->destroyPending_ = true;
  pendingDestroyComponents_.emplace_back(component);
}

void World::CommitEndOfFrame() {
  // Handlers of OnDestroy may destroy more: loop until nothing is pending. A handle
  // that reads empty was taken along with an ancestor's subtree.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Handle<Component>> comps;
    // Swapped out, so handlers can add to the list while this batch is being worked through.
    comps.swap(pendingDestroyComponents_);
    // A component whose object is also going is left to DestroyNow, which takes the object down as
    // a whole.
    for (const auto& h : comps)
      if (Component* c = h.Get(); c && !c->object().destroyPending_) DestroyComponentNow(*c);
    std::vector<Handle<Object>> objs;
    objs.swap(pendingDestroyObjects_);
    for (const auto& h : objs)
      if (Object* o = h.Get(); o && o->registered_) DestroyNow(*o);
  }
  if (pendingScene_) {
    std::string name = *pendingScene_;
    // Reset before loading, so a LoadScene call made by the new scene's hooks is kept for the next
    // end of frame.
    pendingScene_.reset();
    LoadSceneNow(name);
  }
  // Slots change here, so this comes last, after the frame's passes over the lists.
  CloseHoles();
}

// With 100 slots, 24 holes are left alone and 25 are closed. Closing shifts the entries behind
// each hole, so every remaining slot number is written again.
void World::CloseHoles() {
  if (WorthClosing(freedObjectSlots_, objects_.size())) {
    std::erase(objects_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    freedObjectSlots_ = 0;
  }
  if (WorthClosing(freedComponentSlots_, components_.size())) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->lifecycle().slot = i;
    freedComponentSlots_ = 0;
  }
  for (size_t phase = 0; phase < kFramePhaseCount; ++phase) {
    std::vector<Component*>& list = phaseComponents_[phase];
    if (!WorthClosing(freedPhaseSlots_[phase], list.size())) continue;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->lifecycle().phaseSlot[phase] = i;
    freedPhaseSlots_[phase] = 0;
  }
}

void World::UnregisterComponent(Component& c) {
  StopRoutines(c);
  CancelInvoke(c, "");
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  std::size_t slot = c.lifecycle().slot;
  // The slot is trusted only if it still holds this component, so a mismatch cannot blank out
  // another one's entry.
  if (slot < components_.size() && components_[slot] == &c) {
    components_[slot] = nullptr;
    freedComponentSlots_ += 1;
  }
  for (size_t phase = 0; phase < kFramePhaseCount; ++phase) {
    std::vector<Component*>& list = phaseComponents_[phase];
    const std::size_t at = c.lifecycle().phaseSlot[phase];
    if (at < list.size() && list[at] == &c) {
      list[at] = nullptr;
      freedPhaseSlots_[phase] += 1;
    }
  }
  // Nulled and not erased; RunStarts drops the nulls from its batch.
  if (c.lifecycle().queuedForStart)
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
}

// The order matters: the disable and destroy hooks run while the component is still registered and
// owned by its object, and only then is it taken out of the lists and released. Its routines are
// stopped by UnregisterComponent.
void World::DestroyComponentNow(Component& c) {
  Object& o = c.object();
  Deactivate(c, /*stopRoutines=*/false);
  if (c.lifecycle().awoken) c.OnDestroy();
  UnregisterComponent(c);
  auto& list = o.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);  // the last shared owner: handles now read empty
  o.componentsVersion_ += 1;
  detail::NoteHierarchyChange();
}

// Flags each whole tree, children included, before any of it is taken down.
void World::MarkGoing(const std::vector<Object*>& roots) {
  for (Object* r : roots) {
    std::vector<Object*> all;
    r->CollectHierarchy(all);
    for (Object* o : all) o->destroyPending_ = true;
  }
}

// Works through the subtree in rounds: all disable steps, then all destroy steps, then all
// unregistering. A handler can therefore still reach the other objects of the tree, because
// nothing is released until the hooks have run.
void World::DestroyNow(Object& root) {
  detail::NoteHierarchyChange();
  std::vector<Object*> all;
  root.CollectHierarchy(all);
  for (Object* o : all) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) Deactivate(*c, /*stopRoutines=*/true);
  }
  // A component that never had its creation step gets no destroy step.
  for (Object* o : all)
    for (auto& c : o->components_)
      if (c->lifecycle().awoken) c->OnDestroy();
  for (Object* o : all)
    for (auto& c : o->components_) UnregisterComponent(*c);
  // The parent stays alive and would otherwise keep a pointer to the destroyed root.
  if (root.parent_) {
    auto& siblings = root.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    root.parent_ = nullptr;
  }
  // Release ownership last: components first (their handles go empty), then the objects.
  std::vector<std::shared_ptr<Object>> keepAlive;
  keepAlive.reserve(all.size());
  for (Object* o : all) {
    RemoveFromIndex(byName_, o->name_, *o);
    RemoveFromIndex(byTag_, o->tag_, *o);
    o->registered_ = false;
    // The slot is nulled and not erased, so the slot numbers of the other objects hold until
    // CloseHoles.
    if (o->slot_ < objects_.size() && objects_[o->slot_].get() == o) {
      keepAlive.push_back(std::move(objects_[o->slot_]));
      objects_[o->slot_] = nullptr;
      freedObjectSlots_ += 1;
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
  for (const auto& o : objects())
    if (!o->parent_ && !o->surviveLoads_) roots.push_back(o.get());
  // Everything that goes is marked first, so objects unloaded later do not react
  // (to contact exits, say) to those unloaded before them.
  MarkGoing(roots);
  for (Object* r : roots) DestroyNow(*r);
  // Drops only the entries whose target has gone; delayed destroys of surviving objects stay due.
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
  // The new scene is built before the old one is touched, so a failure leaves the current scene
  // running.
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
  // Committed after the unload, so the new objects' hooks do not find the old scene's objects by
  // name or tag. The listeners run after Awake and OnEnable, while Start still waits in the queue.
  Commit(staged);
  for (auto& fn : sceneListeners_) fn(name);
  g_current = previous ? previous : this;
  return true;
}

// Takes every root, including those marked to survive loads, and then empties the lists and their
// hole counts together. The clocks are left as they are.
void World::Clear() {
  World* previous = g_current;
  g_current = this;
  std::vector<Object*> roots;
  for (const auto& o : objects())
    if (!o->parent_) roots.push_back(o.get());
  MarkGoing(roots);
  for (Object* r : roots) DestroyNow(*r);
  objects_.clear();
  freedObjectSlots_ = 0;
  byName_.clear();
  byTag_.clear();
  components_.clear();
  freedComponentSlots_ = 0;
  for (auto& list : phaseComponents_) list.clear();
  freedPhaseSlots_ = {};
  startQueue_.clear();
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  routines_.clear();
  invokes_.clear();
  delayedDestroys_.clear();
  g_current = previous;
}

}  // namespace eng
