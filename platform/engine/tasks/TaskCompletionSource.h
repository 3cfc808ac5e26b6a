#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CompletionState.h"

namespace engine {

/// A task completed by hand. The first outcome wins: later TrySet... calls return false.
/// Awaiters resume at once, inside the TrySet... call. Copies share the source.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::CompletionState<T>>()) {}

  /// A task that completes with the outcome; each call gives a new one, all see the same outcome.
  AsyncTask<T> Task() const { return state_->Task(); }

  template <class U = T>
    requires(!std::is_void_v<T>)
  bool TrySetResult(U&& value) {
    return state_->TrySetResult(std::forward<U>(value));
  }
  bool TrySetResult()
    requires std::is_void_v<T>
  {
    return state_->TrySetResult();
  }
  bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
  template <class E>
  bool TrySetException(const E& error) {
    return state_->TrySetException(std::make_exception_ptr(error));
  }
  /// Completes as cancelled: awaiters see OperationCanceledException.
  bool TrySetCanceled() { return state_->TrySetException(std::make_exception_ptr(OperationCanceledException())); }

  bool IsCompleted() const { return state_->done(); }
  TaskStatus Status() const { return state_->status(); }

  friend bool operator==(const TaskCompletionSource& a, const TaskCompletionSource& b) {
    return a.state_ == b.state_;
  }

 private:
  std::shared_ptr<detail::CompletionState<T>> state_;
};

}  // namespace engine
