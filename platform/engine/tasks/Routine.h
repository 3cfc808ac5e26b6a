/*
 * Defines the coroutine type behind component routines. Each co_yield stores the kind of wait and
 * its data in the promise and suspends; RoutineRun then reads the promise, arranges the wait and
 * resumes the handle. A Routine owns its frame until StartCoroutine or an enclosing co_yield takes
 * the handle, and destroys it if neither does.
 */
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/YieldInstructions.h"

namespace engine {

class AsyncOperation;
class MonoBehaviour;

namespace detail {
struct RoutineRun;
// Until also serves WaitWhile. Nested runs a routine on the same stack of frames, while Other
// waits for a run that was started separately.
enum class RoutineWait { Frame, GameSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Nested, Other, Operation };
}  // namespace detail

/// A step-wise routine owned by a component, written with `co_yield` for each wait:
///   engine::Routine Blink() { co_yield nullptr; co_yield engine::WaitForSeconds(1); }
/// It does nothing until StartCoroutine (or a routine yielding it) starts it; then it runs at
/// once up to its first wait. `co_await` is not available in routines (use AsyncTask for that).
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    promise_type() { (void)detail::TaskScheduler::Get(); }
    ~promise_type() {
      if (nested) nested.destroy();
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Suspending at the end keeps the frame, so the runner can test done() and read `exception`
    // before destroying it.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return Set(detail::RoutineWait::Frame); }
    std::suspend_always yield_value(WaitForSeconds wait) {
      seconds = wait.seconds;
      return Set(detail::RoutineWait::GameSeconds);
    }
    std::suspend_always yield_value(WaitForSecondsRealtime wait) {
      seconds = wait.seconds;
      return Set(detail::RoutineWait::RealSeconds);
    }
    std::suspend_always yield_value(WaitForEndOfFrame) { return Set(detail::RoutineWait::EndOfFrame); }
    std::suspend_always yield_value(WaitForFixedUpdate) { return Set(detail::RoutineWait::FixedUpdate); }
    std::suspend_always yield_value(WaitUntil wait) {
      predicate = std::move(wait.predicate);
      return Set(detail::RoutineWait::Until);
    }
    std::suspend_always yield_value(WaitWhile wait) {
      // Stored negated, so the runner needs one kind of test: while the original predicate returns
      // true, this one returns false and the wait goes on.
      predicate = [p = std::move(wait.predicate)] { return !p(); };
      return Set(detail::RoutineWait::Until);
    }
    std::suspend_always yield_value(Routine routine) {
      // Emptying the parameter's handle stops its destructor from destroying the frame that
      // `nested` now owns.
      nested = std::exchange(routine.handle_, {});
      return Set(detail::RoutineWait::Nested);
    }
    std::suspend_always yield_value(const Coroutine& started) {
      other = started;
      return Set(detail::RoutineWait::Other);
    }
    std::suspend_always yield_value(std::shared_ptr<AsyncOperation> op) {
      operation = std::move(op);
      return Set(detail::RoutineWait::Operation);
    }
    // A co_await would suspend without recording a wait, and the runner would then act on the
    // previous one. Deleting this makes it a compile error.
    template <class U>
    void await_transform(U&&) = delete;

    std::suspend_always Set(detail::RoutineWait kind) {
      wait = kind;
      return {};
    }

    detail::RoutineWait wait = detail::RoutineWait::Frame;
    // Read for GameSeconds and RealSeconds only; other yields leave the old value in place.
    float seconds = 0;
    std::function<bool()> predicate;
    Handle nested;
    Coroutine other;
    std::shared_ptr<AsyncOperation> operation;
    std::exception_ptr exception;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class MonoBehaviour;
  friend struct detail::RoutineRun;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

}  // namespace engine
