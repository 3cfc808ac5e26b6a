#include "engine/jobs/WorkerPool.h"

#include <algorithm>

#include "engine/jobs/JobState.h"

namespace engine::jobs::detail {

bool JobState::RunOneBatch() {
  int batch = nextBatch.fetch_add(1, std::memory_order_relaxed);
  if (batch >= batchCount) return false;
  int begin = batch * batchSize;
  run(begin, std::min(length, begin + batchSize));
  // acq_rel: the batch's writes are visible to whoever sees the count reach zero.
  if (batchesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_all();
  }
  return true;
}

void JobState::Wait() {
  std::unique_lock lock(mutex);
  finished.wait(lock, [this] { return done; });
}

WorkerPool& WorkerPool::Get() {
  static WorkerPool pool;
  return pool;
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Resize(int count) {
  Flush();
  std::vector<std::shared_ptr<JobState>> running;
  {
    std::lock_guard lock(mutex_);
    running.assign(active_.begin(), active_.end());
  }
  for (auto& job : running) job->Wait();
  Stop();
  std::lock_guard lock(mutex_);
  stopping_ = false;
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

void WorkerPool::Schedule(std::shared_ptr<JobState> job) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(job));
}

void WorkerPool::Flush() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    for (auto& job : pending_) {
      job->started.store(true, std::memory_order_relaxed);
      active_.push_back(std::move(job));
    }
    pending_.clear();
  }
  wake_.notify_all();
}

void WorkerPool::Work() {
  for (;;) {
    std::shared_ptr<JobState> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !active_.empty(); });
      if (stopping_ && active_.empty()) return;
      job = active_.front();
    }
    while (job->RunOneBatch()) {
    }
    // Every batch is claimed: later workers move on to the next job.
    std::lock_guard lock(mutex_);
    if (!active_.empty() && active_.front() == job) active_.pop_front();
  }
}

void WorkerPool::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  threads_.clear();
}

}  // namespace engine::jobs::detail
