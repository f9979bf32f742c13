#pragma once
// Handle<T>: the only way game code keeps a reference to a scene object or a
// component across frames. It reads as empty once its target has been
// destroyed (at the end of the frame the destroy was asked in), so nothing
// ever dangles.
#include <memory>

namespace eng {

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: lets code write `handle = nullptr`
  explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)), raw_(target_.lock().get()) {}
  // From a live object or component (anything that can hand out a weak pointer to itself).
  Handle(T* raw) {  // NOLINT: implicit on purpose, like assigning a reference
    if (raw) {
      target_ = raw->template WeakSelf<T>();
      raw_ = raw;
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : target_(other.Weak()), raw_(other.Get()) {}  // NOLINT

  // Everything runs on one thread: while the target has not expired, the
  // pointer taken when the handle was made is still it (no lock and release
  // of a shared pointer on every read).
  T* Get() const { return target_.expired() ? nullptr : raw_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !target_.expired(); }
  bool IsValid() const { return !target_.expired(); }
  void Reset() {
    target_.reset();
    raw_ = nullptr;
  }

  std::weak_ptr<T> Weak() const { return target_; }

  template <typename U>
  bool operator==(const Handle<U>& o) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
  }
  bool operator==(std::nullptr_t) const { return !IsValid(); }
  bool operator==(const T* raw) const { return Get() == raw; }

 private:
  std::weak_ptr<T> target_;
  T* raw_ = nullptr;
};

}  // namespace eng
