/*
 * Lets a caller poll, start and wait for a job through shared state that the workers update.
 */
#include "engine/jobs/JobHandle.h"

#include "engine/jobs/JobState.h"
#include "engine/jobs/WorkerPool.h"

namespace engine::jobs {

bool JobHandle::IsCompleted() const {
  return !state_ || (state_->started.load(std::memory_order_relaxed) &&
                     state_->batchesLeft.load(std::memory_order_acquire) == 0);
}

void JobHandle::Complete() const {
  if (!state_) return;
  // Workers take only flushed jobs, so waiting on a queued one would never end.
  if (!state_->started.load(std::memory_order_relaxed)) detail::WorkerPool::Get().Flush();
  state_->Wait();
}

void JobHandle::ScheduleBatchedJobs() { detail::WorkerPool::Get().Flush(); }

}  // namespace engine::jobs
