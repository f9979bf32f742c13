/*
 * Records what a suspended coroutine is waiting for and decides when it may go on. Awaiting a wait
 * fills the promise with its kind, the current frame and, where timed, a due time taken from a
 * shared clock. Ready compares that with the clock it is handed, and Resume continues the deepest
 * unfinished child.
 */
#include "Engine/Core/Routine.hpp"

#include <cstdio>
#include <exception>

namespace eng {
namespace {
RoutineClock g_clock;
}

const RoutineClock& CurrentRoutineClock() { return g_clock; }
void SetRoutineClock(const RoutineClock& clock) { g_clock = clock; }

void Routine::promise_type::unhandled_exception() {
  std::fputs("Unhandled exception in a timed routine\n", stderr);
  std::terminate();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Scaled;
  wait.startFrame = g_clock.frame;
  // Zero or negative seconds leave resumeAt at the current time; the frame check in Ready still
  // holds the routine until the next frame.
  wait.resumeAt = g_clock.scaled + (w.seconds > 0 ? w.seconds : 0);
  return WaitAwaiter{*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Unscaled;
  wait.startFrame = g_clock.frame;
  wait.resumeAt = g_clock.unscaled + (w.seconds > 0 ? w.seconds : 0);
  return WaitAwaiter{*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Frame;
  wait.startFrame = g_clock.frame;
  return WaitAwaiter{*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = RoutineWait{};
  wait.kind = RoutineWait::Kind::Until;
  wait.startFrame = g_clock.frame;
  wait.until = std::move(w.condition);
  return WaitAwaiter{*this};
}

void Routine::Begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

Routine::Handle Routine::Innermost() const {
  // Follows the child links, since resuming the outer handle would run past a child that is still
  // waiting.
  Handle h = handle_;
  while (h && h.promise().child && !h.promise().child.done()) h = h.promise().child;
  return h;
}

bool Routine::Ready(const RoutineClock& clock) const {
  if (Done()) return false;
  const RoutineWait& w = Innermost().promise().wait;
  if (clock.frame <= w.startFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::Scaled:
      return clock.scaled >= w.resumeAt;
    case RoutineWait::Kind::Unscaled:
      return clock.unscaled >= w.resumeAt;
    case RoutineWait::Kind::Until:
      return !w.until || w.until();
  }
  return true;
}

void Routine::Resume() {
  Handle h = Innermost();
  if (!h || h.done()) return;
  // Cleared before resuming, because the body's next co_await writes its new wait into the same
  // promise.
  h.promise().wait = RoutineWait{};
  h.resume();
}

}  // namespace eng
