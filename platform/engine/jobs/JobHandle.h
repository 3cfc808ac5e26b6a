#pragma once

#include <memory>

namespace engine::jobs {

namespace detail {
struct JobState;
}

/// A scheduled job. A default handle stands for nothing and reads as completed.
class JobHandle {
 public:
  JobHandle() = default;
  explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}

  /// True once every batch has run. A job still waiting for ScheduleBatchedJobs is not completed.
  bool IsCompleted() const;
  /// Starts the job if it still waits, then blocks until every batch has run.
  void Complete() const;
  /// Hands every job scheduled so far to the workers.
  static void ScheduleBatchedJobs();

 private:
  std::shared_ptr<detail::JobState> state_;
};

}  // namespace engine::jobs
