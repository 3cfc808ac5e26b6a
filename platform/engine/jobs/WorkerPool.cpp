#include "engine/jobs/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/jobs/JobState.h"

namespace engine::jobs::detail {

namespace {

// The jobs of one hit follow each other within microseconds: a thread that spins this long
// before sleeping picks up the next one without the cost of being woken.
constexpr auto kSpin = std::chrono::microseconds(200);

template <class Done>
void SpinFor(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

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
  SpinFor([this] { return batchesLeft.load(std::memory_order_acquire) == 0; });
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
    activeCount_.store(active_.size(), std::memory_order_release);
  }
  wake_.notify_all();
}

void WorkerPool::Work() {
  while (auto job = NextJob()) {
    while (job->RunOneBatch()) {
    }
    // Every batch is claimed: later workers move on to the next job.
    std::lock_guard lock(mutex_);
    if (!active_.empty() && active_.front() == job) {
      active_.pop_front();
      activeCount_.store(active_.size(), std::memory_order_release);
    }
  }
}

std::shared_ptr<JobState> WorkerPool::NextJob() {
  SpinFor([this] { return activeCount_.load(std::memory_order_acquire) != 0; });
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !active_.empty(); });
  return active_.empty() ? nullptr : active_.front();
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
