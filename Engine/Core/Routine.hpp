#pragma once
// Timed routines, written as coroutines:
//
//   eng::Routine Blink() {
//     sprite->SetEnabled(false);
//     co_await eng::WaitSeconds{0.1f};   // scaled time: stands still while paused
//     sprite->SetEnabled(true);
//     co_await eng::NextFrame();         // one frame, even while paused
//     co_await OtherRoutine();           // runs the other routine to its end
//   }
//   StartRoutine(Blink());
//
// A wait of 0 or less lasts one frame. Waits are checked once per frame,
// after the frame updates; a wait ends on the first frame after the one it
// began in at which its time has passed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

using RoutineId = uint64_t;

struct RoutineWait {
  enum class Kind { None, Frame, Scaled, Unscaled, Until } kind = Kind::None;
  int64_t startFrame = 0;
  double resumeAt = 0;
  std::function<bool()> until;
};

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {  // unscaled: goes on while paused
  float seconds;
};
struct NextFrame {};
struct WaitUntil {  // checked once per frame
  std::function<bool()> condition;
};

// Where the routine machinery reads the clocks; set by the world that runs it.
struct RoutineClock {
  int64_t frame = 0;
  double scaled = 0;
  double unscaled = 0;
};
const RoutineClock& CurrentRoutineClock();
void SetRoutineClock(const RoutineClock& clock);

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;                    // the routine this one awaits, if any
    std::coroutine_handle<> parent;  // who awaits this one, if anyone

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto parent = h.promise().parent;
        if (parent) return parent;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type& p;
      bool await_ready() { return false; }
      void await_suspend(std::coroutine_handle<>) {}
      void await_resume() {}
    };
    WaitAwaiter await_transform(WaitSeconds w);
    WaitAwaiter await_transform(WaitRealSeconds w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);

    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Runs the routine until its next wait (or its end).
  void Begin();
  // True when the innermost awaited routine's wait is over.
  bool Ready(const RoutineClock& clock) const;
  // Resumes the innermost awaited routine.
  void Resume();

 private:
  friend struct promise_type::ChildAwaiter;
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle Innermost() const;
  Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
  Routine child;
  Handle parent{};
  bool await_ready() { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) {
    parent = awaiting;
    child.handle_.promise().parent = awaiting;
    awaiting.promise().child = child.handle_;
    return child.handle_;
  }
  // The child's frame goes with this awaiter; forget it before it does.
  void await_resume() {
    if (parent) parent.promise().child = {};
  }
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter{std::move(child)};
}

}  // namespace eng
