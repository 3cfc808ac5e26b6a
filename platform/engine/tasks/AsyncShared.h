#pragma once

#include <memory>

#include "engine/tasks/AsyncTask.h"

namespace engine {

namespace detail {
template <class T>
class CompletionState;
}

/// A task that many can await without running its work again (from AsyncTask::Preserve()).
/// Copies share the outcome; each awaiter gets a copy of the result or the failure.
template <class T>
class AsyncShared {
 public:
  /// Refers to nothing (valid() is false).
  AsyncShared() = default;
  explicit AsyncShared(AsyncTask<T> task);

  bool valid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->done(); }
  TaskStatus Status() const { return state_ ? state_->status() : TaskStatus::Pending; }
  /// A new task awaiting the shared outcome (for WhenAny and the like).
  AsyncTask<T> Task() const { return state_->Task(); }
  auto operator co_await() const { return state_->Wait(); }

 private:
  static AsyncTask<void> Feed(AsyncTask<T> task, std::shared_ptr<detail::CompletionState<T>> state);
  std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace engine

#include "engine/tasks/CompletionState.h"

template <class T>
engine::AsyncShared<T>::AsyncShared(AsyncTask<T> task)
    : state_(std::make_shared<detail::CompletionState<T>>()) {
  Feed(std::move(task), state_).Forget();
}

template <class T>
engine::AsyncTask<void> engine::AsyncShared<T>::Feed(AsyncTask<T> task,
                                                     std::shared_ptr<detail::CompletionState<T>> state) {
  std::exception_ptr error;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
      state->TrySetResult();
    } else {
      T value = co_await task;
      state->TrySetResult(std::move(value));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) state->TrySetException(error);
}
