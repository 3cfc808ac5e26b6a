/*
 * Holds a single outcome, a value or an exception, and resumes the coroutines waiting for it. The
 * first TrySet call stores the outcome, changes the status and then wakes the waiters; later calls
 * return false. An Awaiter links itself into the waiter list while suspended and reads the outcome
 * through Get when resumed.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::detail {

/// One outcome, set once, that any number of frames can await. Behind completion sources and
/// shared tasks. Awaiters resume at once, inside the call that sets the outcome.
template <class T>
class CompletionState : public std::enable_shared_from_this<CompletionState<T>> {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

 public:
  CompletionState() { (void)TaskScheduler::Get(); }

  bool done() const { return status_ != TaskStatus::Pending; }
  TaskStatus status() const { return status_; }

  template <class... U>
  bool TrySetResult(U&&... value) {
    if (done()) return false;
    value_.emplace(std::forward<U>(value)...);
    // Set before Wake, so a resumed frame that awaits this state again sees it done and does not
    // suspend.
    status_ = TaskStatus::Succeeded;
    Wake();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (done()) return false;
    // A null error would leave exception_ empty, and Get would then read a value that was never
    // stored.
    if (!error) error = std::make_exception_ptr(std::logic_error("null exception"));
    exception_ = error;
    status_ = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    Wake();
    return true;
  }

  T Get() const {
    if (exception_) std::rethrow_exception(exception_);
    if constexpr (std::is_void_v<T>)
      return;
    else
      return *value_;
  }

  struct Awaiter : Waiter {
    std::shared_ptr<CompletionState> state;
    std::coroutine_handle<> handle;
    explicit Awaiter(std::shared_ptr<CompletionState> s) : state(std::move(s)) {
      fire = [](Waiter& w) { static_cast<Awaiter&>(w).handle.resume(); };
    }
    // Takes over only the state; the coroutine handle and list links start fresh, so an Awaiter
    // may be moved only before it suspends.
    Awaiter(Awaiter&& other) noexcept : Awaiter(std::move(other.state)) {}
    bool await_ready() const noexcept { return state->done(); }
    void await_suspend(std::coroutine_handle<> h) {
      handle = h;
      LinkBefore(state->waiters_);
    }
    T await_resume() const { return state->Get(); }
  };
  Awaiter Wait() { return Awaiter(this->shared_from_this()); }

  /// A new task that completes with the outcome.
  AsyncTask<T> Task() { return Await(this->shared_from_this()); }

 private:
  static AsyncTask<T> Await(std::shared_ptr<CompletionState> self) {
    Awaiter awaiter(std::move(self));
    co_return co_await awaiter;
  }
  void Wake() {
    // A resumed frame may drop the last reference to this state while the loop still needs it.
    auto keep = this->shared_from_this();
    while (waiters_.linked()) {
      Waiter& waiter = *waiters_.next;
      // Unlinked first, as resuming can end the frame that holds the waiter.
      waiter.Unlink();
      waiter.fire(waiter);
    }
  }

  Waiter waiters_;
  std::optional<Stored> value_;
  std::exception_ptr exception_;
  TaskStatus status_ = TaskStatus::Pending;
};

}  // namespace engine::detail
