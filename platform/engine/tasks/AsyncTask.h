#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/FramePool.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

/// How a task ended; Pending until it has.
enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

template <class T>
class AsyncShared;
template <class T = void>
class AsyncTask;

namespace detail {

bool IsCancellation(const std::exception_ptr& error);
void LogUnobserved(const std::exception_ptr& error);

/// What every task frame keeps besides its result.
class TaskPromiseBase {
 public:
  TaskPromiseBase() { (void)TaskScheduler::Get(); }
  static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Free(frame, size); }

  // Eager: the body runs as soon as the task is called, up to its first real suspension.
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      return self.promise().Finish(self);
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept {
    exception_ = std::current_exception();
    status_ = IsCancellation(exception_) ? TaskStatus::Canceled : TaskStatus::Faulted;
  }

  TaskStatus status() const { return status_; }
  bool hasContinuation() const { return static_cast<bool>(continuation_); }
  void SetContinuation(std::coroutine_handle<> awaiting) { continuation_ = awaiting; }

  /// The owner let go of an unfinished task: the frame now frees itself when it completes.
  void Detach(std::coroutine_handle<> self) {
    detached_ = true;
    TaskScheduler::Get().AddDetached(link_, self);
  }

  /// Called when an awaiter goes away (normally just after it took the result).
  void AwaiterGone(std::coroutine_handle<> self, std::coroutine_handle<> awaiting) noexcept {
    if (!self.done()) {
      if (awaiting && continuation_ == awaiting) continuation_ = nullptr;  // the awaiting frame was freed
    } else if (detached_) {
      link_.Unlink();
      self.destroy();
    }
  }

  void LogIfUnobserved() const {
    if (status_ == TaskStatus::Faulted && !observed_ && !TaskScheduler::Get().tearingDown()) LogUnobserved(exception_);
  }

 protected:
  std::coroutine_handle<> Finish(std::coroutine_handle<> self) noexcept {
    // Symmetric transfer: a chain of completions does not grow the stack.
    if (continuation_) return continuation_;
    if (detached_) {
      link_.Unlink();
      LogIfUnobserved();
      self.destroy();
    }
    return std::noop_coroutine();
  }
  void RethrowIfFailed() {
    observed_ = true;
    if (exception_) std::rethrow_exception(exception_);
  }

  std::coroutine_handle<> continuation_;
  std::exception_ptr exception_;
  DetachedLink link_;
  TaskStatus status_ = TaskStatus::Pending;
  bool detached_ = false;
  bool observed_ = false;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  AsyncTask<T> get_return_object() noexcept;
  template <class U = T>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
    status_ = TaskStatus::Succeeded;
  }
  T Take() {
    if (observed_ && !exception_) throw std::logic_error("A task's result can be taken once; Preserve() it to share");
    RethrowIfFailed();
    return std::move(*value_);
  }

 private:
  friend class TaskPromiseBase;
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  AsyncTask<void> get_return_object() noexcept;
  void return_void() noexcept { status_ = TaskStatus::Succeeded; }
  void Take() { RethrowIfFailed(); }
};

}  // namespace detail

/// An asynchronous task on C++20 coroutines, resumed by the player loop on the main thread.
/// Eager: calling it runs the body at once up to its first wait. Awaiting a completed task
/// continues at once, in the same frame; a failed task rethrows its exception to the awaiter
/// (OperationCanceledException when cancelled). Await a task once; Preserve() it to share.
/// Dropping a task is Forget(): an unfinished one runs on and frees itself when done, and a
/// failure nobody observed is logged. A reset frees every frame still pending.
template <class T>
class [[nodiscard]] AsyncTask {
  static_assert(!std::is_reference_v<T>, "tasks yield values");

 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  AsyncTask() = default;
  AsyncTask(AsyncTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  AsyncTask& operator=(AsyncTask&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~AsyncTask() { Release(); }

  /// False for a default-constructed or moved-from task.
  bool valid() const { return static_cast<bool>(handle_); }
  bool IsCompleted() const { return handle_ && handle_.done(); }
  TaskStatus Status() const { return IsCompleted() ? handle_.promise().status() : TaskStatus::Pending; }
  /// The result of a completed task (rethrows its failure); std::logic_error while pending.
  T GetResult() {
    if (!IsCompleted()) throw std::logic_error("The task has not completed");
    return handle_.promise().Take();
  }

  /// Fire and forget: the task runs on; a failure nobody observed is logged (cancellation is not).
  void Forget() { Release(); }
  /// A handle that any number of awaiters can share without running the work again.
  AsyncShared<T> Preserve() &&;

  struct Awaiter {
    Handle handle;
    std::coroutine_handle<> awaiting;
    explicit Awaiter(Handle h) : handle(h) {}
    Awaiter(Awaiter&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Awaiter() {
      if (handle) handle.promise().AwaiterGone(handle, awaiting);
    }
    bool await_ready() const noexcept { return !handle || handle.done(); }
    void await_suspend(std::coroutine_handle<> frame) {
      if (handle.promise().hasContinuation()) throw std::logic_error("The task is already awaited");
      awaiting = frame;
      handle.promise().SetContinuation(frame);
    }
    T await_resume() {
      if (!handle) throw std::logic_error("Awaiting an empty task");
      return handle.promise().Take();
    }
  };
  Awaiter operator co_await() const noexcept { return Awaiter(handle_); }

 private:
  friend class detail::TaskPromise<T>;
  explicit AsyncTask(Handle handle) : handle_(handle) {}

  void Release() noexcept {
    if (!handle_) return;
    Handle handle = std::exchange(handle_, {});
    auto& promise = handle.promise();
    if (handle.done()) {
      promise.LogIfUnobserved();
      handle.destroy();
    } else if (detail::TaskScheduler::Get().tearingDown()) {
      handle.destroy();
    } else {
      promise.Detach(handle);
    }
  }

  Handle handle_;
};

template <class T>
AsyncTask<T> detail::TaskPromise<T>::get_return_object() noexcept {
  return AsyncTask<T>(AsyncTask<T>::Handle::from_promise(*this));
}

inline AsyncTask<void> detail::TaskPromise<void>::get_return_object() noexcept {
  return AsyncTask<void>(AsyncTask<void>::Handle::from_promise(*this));
}

}  // namespace engine

#include "engine/tasks/AsyncShared.h"

template <class T>
engine::AsyncShared<T> engine::AsyncTask<T>::Preserve() && {
  return AsyncShared<T>(std::move(*this));
}
