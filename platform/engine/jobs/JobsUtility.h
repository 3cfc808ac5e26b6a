#pragma once

#include <functional>
#include <utility>

#include "engine/jobs/JobHandle.h"

namespace engine::jobs {

/// The job system's worker threads and parallel-for scheduling.
class JobsUtility {
 public:
  /// Worker threads in use (the default is the maximum).
  static int JobWorkerCount();
  /// Clamped to 1..JobWorkerMaximumCount; waits for running jobs before the threads change.
  static void SetJobWorkerCount(int count);
  /// One fewer than the machine's hardware threads, and at least 8, so the same work can be
  /// compared across worker counts on any machine.
  static int JobWorkerMaximumCount();

  /// Schedules run(begin, end) over [0, length) in batches of `batchSize` indices. The job waits
  /// for ScheduleBatchedJobs or Complete before a worker picks it up. run must be safe to call
  /// from several threads at once on different ranges.
  static JobHandle ScheduleParallelForRanges(int length, int batchSize, std::function<void(int begin, int end)> run);

  /// Schedules job.Execute(index) for every index in [0, length), in batches of `batchSize`.
  template <class Job>
  static JobHandle ScheduleParallelFor(Job job, int length, int batchSize) {
    return ScheduleParallelForRanges(length, batchSize, [job = std::move(job)](int begin, int end) {
      for (int i = begin; i < end; ++i) job.Execute(i);
    });
  }
};

}  // namespace engine::jobs
