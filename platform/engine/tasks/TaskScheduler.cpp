#include "engine/tasks/TaskScheduler.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"

namespace engine::detail {

TaskScheduler* TaskScheduler::Create() {
  // Never destroyed: frames may still be parked when the program exits. Registered on first use,
  // so it resets before the world and the game's statics and frames can still see their objects.
  auto* scheduler = new TaskScheduler();
  OnReset([scheduler] { scheduler->Teardown(); });
  return scheduler;
}

void TaskScheduler::Park(LoopStage stage, Waiter& waiter) {
  if (!hooked_) {
    hooked_ = true;
    for (int i = 0; i < kStages; ++i)
      PlayerLoop::AddCallback(static_cast<LoopStage>(i), [this, i] { Drain(i); });
  }
  waiter.Unlink();
  waiter.LinkBefore(stages_[static_cast<int>(stage)]);
}

void TaskScheduler::AddDetached(DetachedLink& link, std::coroutine_handle<> frame) {
  link.frame = frame;
  link.prev = detached_.prev;
  link.next = &detached_;
  detached_.prev->next = &link;
  detached_.prev = &link;
}

void TaskScheduler::Drain(int stage) {
  Waiter& list = stages_[stage];
  if (!list.linked()) return;
  // Take what is parked now; whatever parks while these run waits for the next occurrence.
  Waiter pending;
  pending.LinkBefore(list);
  list.Unlink();
  while (pending.linked()) {
    Waiter& waiter = *pending.next;
    waiter.Unlink();
    try {
      if (!waiter.ready || waiter.ready(waiter))
        waiter.fire(waiter);
      else
        waiter.LinkBefore(list);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogError("Unknown exception in a task continuation");
    }
  }
}

void TaskScheduler::Teardown() {
  tearingDown_ = true;
  for (auto& list : stages_)
    while (list.linked()) list.next->Unlink();
  for (auto& teardown : teardowns_) teardown();
  while (detached_.next != &detached_) {
    DetachedLink* link = detached_.next;
    link->Unlink();
    link->frame.destroy();
  }
  tearingDown_ = false;
  hooked_ = false;
}

}  // namespace engine::detail
