#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::jobs::detail {

struct JobState;

/// The worker threads and the jobs they run. The main thread only schedules and waits: it never
/// runs batches itself, so a worker count of n means n threads doing the work.
class WorkerPool {
 public:
  static WorkerPool& Get();
  ~WorkerPool();

  int WorkerCount() const { return static_cast<int>(threads_.size()); }
  /// Waits for every job, then runs on `count` threads.
  void Resize(int count);
  /// Queues a job until the next Flush.
  void Schedule(std::shared_ptr<JobState> job);
  /// Hands every queued job to the workers.
  void Flush();

 private:
  WorkerPool() = default;
  void Work();
  /// The job at the front, or null once the pool stops.
  std::shared_ptr<JobState> NextJob();
  void Stop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::shared_ptr<JobState>> pending_;
  std::deque<std::shared_ptr<JobState>> active_;
  /// active_.size(), readable without the lock while a worker spins.
  std::atomic<size_t> activeCount_{0};
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace engine::jobs::detail
