#pragma once
// Scene objects: a name, exactly one tag, a layer (0..31), an active flag, a
// parent and children, a transform, and components. Objects are owned by
// their world; keep a Handle<Object> to refer to one across frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Math/Quat.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

class Component;
class Object;
class World;

// Position, rotation and scale, local to the parent. World values are derived.
// Operations the game already calls but no component answers yet (a later
// piece will): a call of one of these that nobody answers is not reported.
void SetOperationsAnsweredLater(std::vector<std::string> names);
bool IsOperationAnsweredLater(std::string_view name);
// Logs (once per operation name) that a call of `operation` on `target` found
// no component to answer it, unless the name is expected to stay unanswered.
void ReportUnansweredCall(std::string_view operation, const Object& target, const Component* caller);

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Vec3 position() const;
  void SetPosition(Vec3 p);
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  // Turns about the object's own axes (degrees).
  void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::FromEuler(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
  // True when a half turn about the vertical axis mirrors this object (it faces left).
  bool IsMirrored() const { return right().x < 0; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Object& object() const { return owner_; }
  // Bumped on every change of this transform or an ancestor's; lets the
  // physics step and the renderer notice code that moved something.
  uint64_t version() const;

 private:
  Object& owner_;
  Vec3 localPosition_{};
  Quat localRotation_ = Quat::Identity();
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  friend class Object;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  uint64_t serial() const { return serial_; }  // creation order

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  Object* root();
  void SetParent(Object* parent, bool worldPositionStays = true);
  bool IsChildOf(const Object* ancestor) const;
  // A direct child by name, or a path of names separated by '/'.
  Object* FindChild(std::string_view path) const;
  // The first object of that name anywhere below this one (depth first,
  // children in order, active or not).
  Object* FindDescendant(std::string_view name) const;

  // Components, in the order they were added.
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Changes whenever a component is added, removed, enabled or disabled (lets the
  // UI layout keep what it worked out about an object until then).
  uint64_t componentsVersion() const { return componentsVersion_; }
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInParent() const;  // this object first, then ancestors
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // this object first
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(std::string_view typeName) const;
  template <typename T>
  T* AddComponent();
  Component* AddComponent(std::string_view typeName);

  // Calls the named operation on every component of this object that has
  // one. False when none had it; then an error names the operation, this
  // object and the caller (once per operation name), unless the name is one
  // the game expects a later piece to answer (SetOperationsAnsweredLater).
  bool CallOperation(std::string_view name);  // with no argument
  bool CallOperation(std::string_view name, const Json& argument);
  bool CallOperation(std::string_view name, const Component& caller);
  bool CallOperation(std::string_view name, const Json& argument, const Component& caller);

  bool IsDestroyPending() const { return destroyPending_; }

  template <typename U>
  std::weak_ptr<U> WeakSelf() {
    return std::weak_ptr<U>(std::static_pointer_cast<U>(shared_from_this()));
  }

 private:
  bool CallNamed(std::string_view name, const Json& argument, const Component* caller);
  friend class World;
  friend class Transform;
  friend class Component;
  void AttachComponent(std::shared_ptr<Component> c);
  void UpdateActiveInHierarchy();
  void CollectHierarchy(std::vector<Object*>& out);
  void BumpVersion();

  World* world_;
  uint64_t serial_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until the world activates it
  bool registered_ = false;         // live in the world (not staged)
  uint64_t liveOrder_ = 0;          // when it went live: the order of the world's lists and lookups
  std::size_t slot_ = 0;            // place in the world's list of live objects
  uint64_t componentsVersion_ = 0;
  bool destroyPending_ = false;
  bool surviveLoads_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <typename T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
template <typename T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}
template <typename T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}
template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && registered_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Object* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}
template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && registered_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Object* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace eng

#include "Engine/Core/Component.hpp"

namespace eng {
template <typename T>
T* Object::AddComponent() {
  auto c = std::make_shared<T>();
  (void)TypeOf<T>();
  T* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}
}  // namespace eng
