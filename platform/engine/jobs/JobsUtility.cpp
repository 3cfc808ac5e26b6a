/*
 * Turns a parallel-for request into a shared JobState and queues it in the worker pool, whose
 * threads are created on first need. The job runs only after a later flush, and the returned
 * handle shares its state.
 */
#include "engine/jobs/JobsUtility.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/core/Reset.h"
#include "engine/jobs/JobState.h"
#include "engine/jobs/WorkerPool.h"

namespace engine::jobs {

namespace {

detail::WorkerPool& Pool() {
  auto& pool = detail::WorkerPool::Get();
  if (pool.WorkerCount() == 0) pool.Resize(JobsUtility::JobWorkerMaximumCount());
  return pool;
}

// Restores the maximum after a changed worker count, but leaves a pool without threads alone, so a
// reset never starts them.
const bool registered = OnReset([] {
  auto& pool = detail::WorkerPool::Get();
  if (pool.WorkerCount() != 0 && pool.WorkerCount() != JobsUtility::JobWorkerMaximumCount())
    pool.Resize(JobsUtility::JobWorkerMaximumCount());
});

}  // namespace

int JobsUtility::JobWorkerCount() { return Pool().WorkerCount(); }

void JobsUtility::SetJobWorkerCount(int count) {
  // At least 1, because Pool() takes a count of 0 as a pool not yet started.
  count = std::clamp(count, 1, JobWorkerMaximumCount());
  auto& pool = detail::WorkerPool::Get();
  if (pool.WorkerCount() != count) pool.Resize(count);
}

int JobsUtility::JobWorkerMaximumCount() {
  // hardware_concurrency may return 0 when unknown; the floor of 8 covers that too.
  int hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(8, hardware - 1);
}

JobHandle JobsUtility::ScheduleParallelForRanges(int length, int batchSize, std::function<void(int, int)> run) {
  auto job = std::make_shared<detail::JobState>();
  job->run = std::move(run);
  job->length = std::max(length, 0);
  job->batchSize = std::max(batchSize, 1);
  // Ceiling division without overflow near INT_MAX.
  job->batchCount = job->length / job->batchSize + (job->length % job->batchSize != 0 ? 1 : 0);
  job->batchesLeft.store(job->batchCount, std::memory_order_relaxed);
  // No worker would ever finish a job without batches, so it is marked done here; otherwise Wait
  // would block.
  if (job->batchCount == 0) {
    job->done = true;
    job->started.store(true, std::memory_order_relaxed);
  } else {
    Pool().Schedule(job);
  }
  return JobHandle(std::move(job));
}

}  // namespace engine::jobs
