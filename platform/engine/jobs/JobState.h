#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace engine::jobs::detail {

/// One parallel-for job: its batches are claimed by index, and the last one to finish wakes
/// whoever waits in Complete.
struct JobState {
  /// Runs indices [begin, end).
  std::function<void(int begin, int end)> run;
  int length = 0;
  int batchSize = 1;
  int batchCount = 0;
  std::atomic<int> nextBatch{0};
  std::atomic<int> batchesLeft{0};
  std::atomic<bool> started{false};

  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;

  /// Claims and runs one batch; false when none is left to claim.
  bool RunOneBatch();
  void Wait();
};

}  // namespace engine::jobs::detail
