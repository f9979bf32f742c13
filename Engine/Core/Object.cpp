/*
 * Derives world transforms by walking the parent chain, and keeps the tree, the effective active
 * flags and the component lists of scene objects in step. Changes are stamped from two shared
 * counters, one for transforms and one for the hierarchy, so that a reader can detect a change by
 * comparing numbers. Objects that are registered also pass changes of name, tag, activation and
 * components on to their world; the others only store them. Calls by name go to every component
 * that has the operation, and a call nobody answers is logged once per name.
 */
#include "Engine/Core/Object.hpp"

#include <algorithm>
#include <set>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Core/detail/HierarchyChanges.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {
// One counter serves all transforms, so every stamp is larger than those given before it, and
// stamps of different objects can be compared.
uint64_t g_transformVersion = 0;
// Goes up on reparenting, on a change of effective activation, when a component is attached and
// when an object is destroyed.
uint64_t g_hierarchyChanges = 0;
}  // namespace

namespace detail {
uint64_t HierarchyChanges() { return g_hierarchyChanges; }
void NoteHierarchyChange() { ++g_hierarchyChanges; }
}  // namespace detail

// ---- Transform ----

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  version_ = ++g_transformVersion;
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = q.Normalized();
  version_ = ++g_transformVersion;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  version_ = ++g_transformVersion;
}

// Takes the newest stamp on the way to the root: with 5 here and 9 on the parent the result is 9.
// Moving a parent therefore shows in its descendants without touching them.
uint64_t Transform::version() const {
  uint64_t v = version_;
  for (Object* p = owner_.parent_; p; p = p->parent_) v = std::max(v, p->transform_.version_);
  return v;
}

Vec3 Transform::position() const {
  Object* parent = owner_.parent_;
  if (!parent) return localPosition_;
  return parent->transform_.TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
  Object* parent = owner_.parent_;
  SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  Object* parent = owner_.parent_;
  if (!parent) return localRotation_;
  return parent->transform_.rotation() * localRotation_;
}

// World rotation is parent * local, so the local one is the parent's inverse * q, in that order.
void Transform::SetRotation(Quat q) {
  Object* parent = owner_.parent_;
  SetLocalRotation(parent ? parent->transform_.rotation().Inverse() * q : q);
}

// Multiplies the scales axis by axis and ignores the rotations between the levels.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Object* p = owner_.parent_; p; p = p->parent_) s = Vec3::Scale(s, p->transform_.localScale_);
  return s;
}

// Scales, rotates and then moves the point into the parent's space, and repeats there up to the
// root. With no rotation, scale 2 and position (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localRotation_.Rotate(Vec3::Scale(local, localScale_)) + localPosition_;
  Object* parent = owner_.parent_;
  return parent ? parent->transform_.TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the recursion removes the root's transform first and this
// one's last. An axis with scale 0 cannot be inverted and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Object* parent = owner_.parent_;
  Vec3 p = parent ? parent->transform_.InverseTransformPoint(world) : world;
  p = localRotation_.Inverse().Rotate(p - localPosition_);
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// ---- Object ----

Object::Object(World& world, std::string name)
    : world_(&world), serial_(world.NextSerial()), name_(std::move(name)), transform_(*this) {}

Object::~Object() { detail::NoteHierarchyChange(); }

void Object::SetName(std::string name) {
  if (name == name_) return;
  std::string old = std::move(name_);
  name_ = std::move(name);
  // The new name is already in place when the world hears of the change, so the old one has to be
  // passed along.
  if (registered_) world_->OnNameChanged(*this, old);
}

void Object::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (registered_) world_->OnTagChanged(*this, old);
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("Object '{}': layer {} is outside 0..31", name_, layer);
    return;
  }
  layer_ = layer;
  BumpVersion();  // colliders refilter on a layer change
}

void Object::BumpVersion() { transform_.version_ = ++g_transformVersion; }

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// The walk starts at the object itself, so an object counts as its own child. SetParent relies on
// this to refuse an object as its own parent.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (registered_) UpdateActiveInHierarchy();
}

// An object is effectively active when its own flag is set and its parent is effectively active.
// When the result does not change, the children cannot change either, so the walk stops there.
void Object::UpdateActiveInHierarchy() {
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  detail::NoteHierarchyChange();
  if (now) {
    world_->OnObjectActivated(*this);
  } else {
    world_->OnObjectDeactivated(*this);
  }
  // Children may be removed by handlers: iterate a copy.
  std::vector<Object*> kids = children_;
  // A child that a handler has moved elsewhere takes its state from its new parent, so it is
  // skipped here.
  for (Object* child : kids)
    if (child->parent_ == this) child->UpdateActiveInHierarchy();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    LogError("Object '{}': cannot be parented under its own descendant '{}'", name_, parent->name_);
    return;
  }
  // The world values must be taken before parent_ changes, because they are derived through it.
  Vec3 worldPos = transform_.position();
  Quat worldRot = transform_.rotation();
  Vec3 worldScale = transform_.lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  detail::NoteHierarchyChange();
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // The local scale is the world scale divided by that of the new parent: 2 under a parent of 4
    // becomes 0.5.
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform_.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  } else {
    // The local values stay but the world ones may differ. Without a new stamp version() could
    // stay the same or even drop, as the new ancestors may carry older stamps.
    BumpVersion();
  }
  // Comes last, so that activation handlers see the new parent and the final transform.
  if (registered_) UpdateActiveInHierarchy();
}

Object* Object::FindChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Object* child : children_) {
    if (child->name_ == head) {
      if (slash == std::string_view::npos) return child;
      // A failed branch does not end the search, as siblings may share a name: with two children
      // 'Arm', 'Arm/Hand' is found even if only the second has a 'Hand'.
      if (Object* found = child->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

Object* Object::FindDescendant(std::string_view name) const {
  for (Object* child : children_) {
    if (child->name_ == name) return child;
    // The whole branch of a child is searched before its next sibling, so a deeper match in an
    // earlier branch wins over a later direct child.
    if (Object* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

Component* Object::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->Type().name == typeName) return c.get();
  return nullptr;
}

Component* Object::AddComponent(std::string_view typeName) {
  const ComponentType* type = Registry::Global().Find(typeName);
  if (!type) {
    LogError("Object '{}': no component kind named '{}'", name_, typeName);
    return nullptr;
  }
  auto c = type->create();
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

void Object::AttachComponent(std::shared_ptr<Component> c) {
  // The owner is set before the world is told, so that the component can already reach its object
  // there.
  c->object_ = this;
  components_.push_back(c);
  componentsVersion_ += 1;
  detail::NoteHierarchyChange();
  if (registered_) world_->OnComponentAttached(*this, *c);
}

bool Object::CallOperation(std::string_view name) { return CallOperation(name, Json()); }
bool Object::CallOperation(std::string_view name, const Json& argument) { return CallNamed(name, argument, nullptr); }
bool Object::CallOperation(std::string_view name, const Component& caller) { return CallNamed(name, Json(), &caller); }
bool Object::CallOperation(std::string_view name, const Json& argument, const Component& caller) {
  return CallNamed(name, argument, &caller);
}

bool Object::CallNamed(std::string_view name, const Json& argument, const Component* caller) {
  bool any = false;
  // Handlers may add components: iterate a snapshot.
  std::vector<std::shared_ptr<Component>> snapshot = components_;
  for (auto& c : snapshot) {
    if (const OperationInfo* op = c->Type().FindOperation(name)) {
      // Counts as answered once the operation is found, whatever it makes of the argument.
      op->call(*c, argument);
      any = true;
    }
  }
  if (!any) ReportUnansweredCall(name, *this, caller);
  return any;
}

namespace {
struct UnansweredCalls {
  std::set<std::string, std::less<>> answeredLater;
  std::set<std::string, std::less<>> reported;
};
UnansweredCalls& Unanswered() {
  static UnansweredCalls calls;
  return calls;
}
}  // namespace

void SetOperationsAnsweredLater(std::vector<std::string> names) {
  Unanswered().answeredLater = std::set<std::string, std::less<>>(names.begin(), names.end());
}

bool IsOperationAnsweredLater(std::string_view name) { return Unanswered().answeredLater.count(name) != 0; }

void ReportUnansweredCall(std::string_view operation, const Object& target, const Component* caller) {
  UnansweredCalls& calls = Unanswered();
  // Only the operation name is remembered, so the same call failing later on another object is not
  // logged again.
  if (calls.answeredLater.count(operation) || calls.reported.count(operation)) return;
  calls.reported.emplace(operation);
  if (caller) {
    LogError("{} on '{}' called '{}' on '{}': no component answers it", caller->Type().name, caller->object().name(),
             operation, target.name());
  } else {
    LogError("A call of '{}' on '{}': no component answers it", operation, target.name());
  }
}

// Appends to `out` without clearing it, each object before its descendants.
void Object::CollectHierarchy(std::vector<Object*>& out) {
  out.push_back(this);
  for (Object* child : children_) child->CollectHierarchy(out);
}

}  // namespace eng
