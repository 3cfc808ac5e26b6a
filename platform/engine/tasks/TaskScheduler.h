#pragma once

#include <array>
#include <coroutine>
#include <functional>
#include <vector>

#include "engine/core/PlayerLoop.h"

namespace engine::detail {

/// Something parked at a stage of the player loop. Intrusive and unlinks itself when destroyed,
/// so a frame that dies while parked leaves nothing behind.
struct Waiter {
  Waiter() = default;
  Waiter(const Waiter&) = delete;
  Waiter& operator=(const Waiter&) = delete;
  ~Waiter() { Unlink(); }

  bool linked() const { return next != this; }
  void Unlink() {
    prev->next = next;
    next->prev = prev;
    prev = next = this;
  }
  void LinkBefore(Waiter& at) {
    prev = at.prev;
    next = &at;
    at.prev->next = this;
    at.prev = this;
  }

  /// Checked at each occurrence of the stage; null means ready at the first one.
  bool (*ready)(Waiter&) = nullptr;
  /// Called once ready, after the waiter was unlinked; may destroy it.
  void (*fire)(Waiter&) = nullptr;
  Waiter* prev = this;
  Waiter* next = this;
};

/// A task whose owner let go before it finished; its frame frees itself when it completes.
struct DetachedLink {
  DetachedLink* prev = this;
  DetachedLink* next = this;
  std::coroutine_handle<> frame;
  void Unlink() {
    prev->next = next;
    next->prev = prev;
    prev = next = this;
  }
};

/// Resumes parked tasks and routines from the player loop, on the main thread. Each stage's
/// waiters are checked after that stage's player-loop callbacks of lower order; a waiter parked
/// while its stage is being drained waits for the stage's next occurrence.
class TaskScheduler {
 public:
  static TaskScheduler& Get() {
    static TaskScheduler* scheduler = Create();
    return *scheduler;
  }

  void Park(LoopStage stage, Waiter& waiter);
  void AddDetached(DetachedLink& link, std::coroutine_handle<> frame);

  /// True while a reset frees every frame still pending; nothing is resumed or logged then.
  bool tearingDown() const { return tearingDown_; }
  /// Runs at every reset, before detached tasks are freed (routine tables, token tables).
  void OnTeardown(std::function<void()> teardown) { teardowns_.push_back(std::move(teardown)); }

 private:
  static constexpr int kStages = static_cast<int>(LoopStage::EndOfFrame) + 1;
  static TaskScheduler* Create();
  void Drain(int stage);
  void Teardown();

  std::array<Waiter, kStages> stages_;
  DetachedLink detached_;
  std::vector<std::function<void()>> teardowns_;
  bool hooked_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine::detail
