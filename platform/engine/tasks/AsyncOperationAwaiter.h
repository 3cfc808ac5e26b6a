#pragma once

#include <coroutine>
#include <memory>

#include "engine/core/SceneManager.h"

namespace engine {

/// Lets a task `co_await SceneManager::LoadSceneAsync(...)`: resumes right after the operation's
/// `completed` event (the scene-loaded event has run). A null operation (unknown scene) or one
/// already done continues at once.
class AsyncOperationAwaiter {
 public:
  explicit AsyncOperationAwaiter(std::shared_ptr<AsyncOperation> operation) : operation_(std::move(operation)) {}
  AsyncOperationAwaiter(AsyncOperationAwaiter&& other) noexcept : operation_(std::move(other.operation_)) {}
  AsyncOperationAwaiter(const AsyncOperationAwaiter&) = delete;
  ~AsyncOperationAwaiter() {
    if (handler_) operation_->completed.RemoveHandler(handler_);
  }

  bool await_ready() const { return !operation_ || operation_->isDone(); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    handler_ = operation_->completed.AddHandler([this, awaiting](AsyncOperation*) {
      operation_->completed.RemoveHandler(handler_);
      handler_ = 0;
      awaiting.resume();  // may free this awaiter
    });
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<AsyncOperation> operation_;
  int handler_ = 0;
};

inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
  return AsyncOperationAwaiter(std::move(operation));
}

}  // namespace engine
