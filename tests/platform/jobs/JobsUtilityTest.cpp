/*
 * Runs parallel-for jobs through the scheduler and checks that each index is visited once, that
 * scheduled work waits for a start, and that changing the worker count does not cut a running job
 * short. The jobs count visits in a NativeArray whose copies share one storage, so a test reads
 * through its own handle what the workers wrote. Work starts either through ScheduleBatchedJobs or
 * through Complete on the handle, and the final counts are read once the job is known to be done.
 */
#include "engine/jobs/JobsUtility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/jobs/NativeArray.h"
#include "support/EngineTest.h"

namespace {

using engine::jobs::JobHandle;
using engine::jobs::JobsUtility;
using engine::jobs::NativeArray;

class JobsUtilityTest : public test::EngineTest {};

struct CountVisits {
  NativeArray<std::atomic<int>> visits;
  // Atomic, so an index run twice by two workers shows as 2 instead of a lost update. Relaxed
  // order is enough for a plain counter, because the totals are read after the job completes.
  void Execute(int index) const { visits[index].fetch_add(1, std::memory_order_relaxed); }
};

TEST_F(JobsUtilityTest, EveryIndexRunsExactlyOnceWhateverTheBatchesAndWorkers) {
  struct Case {
    int length, batch, workers;
  };
  // The lengths straddle the batch size: 128 fills one batch, 129 leaves one index over, 5000
  // makes 39 full batches and a rest of 8, and 300 is shorter than its batch of 1000.
  for (Case c : {Case{1, 128, 1}, Case{127, 128, 8}, Case{128, 128, 8}, Case{129, 128, 1}, Case{5000, 128, 8},
                 Case{5000, 1, 8}, Case{300, 1000, 8}}) {
    JobsUtility::SetJobWorkerCount(c.workers);
    ASSERT_EQ(JobsUtility::JobWorkerCount(), c.workers);
    // A new array for each case; the check for exactly 1 relies on its counters starting at zero.
    CountVisits job{NativeArray<std::atomic<int>>(c.length)};
    JobHandle handle = JobsUtility::ScheduleParallelFor(job, c.length, c.batch);
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    for (int i = 0; i < c.length; ++i) ASSERT_EQ(job.visits[i].load(), 1) << c.length << "/" << c.batch << " at " << i;
  }
}

TEST_F(JobsUtilityTest, ScheduledJobsWaitForTheBatchToStart) {
  CountVisits job{NativeArray<std::atomic<int>>(1000)};
  JobHandle first = JobsUtility::ScheduleParallelFor(job, 1000, 128);
  JobHandle second = JobsUtility::ScheduleParallelFor(job, 1000, 128);
  // Nothing reaches a worker before the batch is started, so nothing has run.
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_EQ(job.visits[0].load(), 0);
  // One call starts both waiting jobs. They share the array, so each index ends at 2, and the
  // third job below brings it to 3.
  JobHandle::ScheduleBatchedJobs();
  first.Complete();
  second.Complete();
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(job.visits[999].load(), 2);

  // Complete on a job that still waits starts it.
  JobHandle third = JobsUtility::ScheduleParallelFor(job, 1000, 128);
  third.Complete();
  EXPECT_EQ(job.visits[500].load(), 3);
}

TEST_F(JobsUtilityTest, EmptyJobsAndDefaultHandlesAreComplete) {
  EXPECT_TRUE(JobHandle().IsCompleted());
  JobHandle().Complete();
  CountVisits job{NativeArray<std::atomic<int>>(0)};
  // A zero or negative length yields a handle that is complete at once, with no batch start
  // needed.
  EXPECT_TRUE(JobsUtility::ScheduleParallelFor(job, 0, 128).IsCompleted());
  EXPECT_TRUE(JobsUtility::ScheduleParallelFor(job, -5, 128).IsCompleted());
}

TEST_F(JobsUtilityTest, WorkerCountIsClampedAndChangesOnlyBetweenJobs) {
  JobsUtility::SetJobWorkerCount(0);
  EXPECT_EQ(JobsUtility::JobWorkerCount(), 1);
  JobsUtility::SetJobWorkerCount(1 << 20);
  EXPECT_EQ(JobsUtility::JobWorkerCount(), JobsUtility::JobWorkerMaximumCount());
  // The 8-worker cases above need this: with a lower maximum the count would be clamped and their
  // check of JobWorkerCount would fail.
  EXPECT_GE(JobsUtility::JobWorkerMaximumCount(), 8);

  // A job still running when the workers change finishes all its indices.
  CountVisits job{NativeArray<std::atomic<int>>(20000)};
  JobHandle handle = JobsUtility::ScheduleParallelFor(job, 20000, 16);
  JobHandle::ScheduleBatchedJobs();
  JobsUtility::SetJobWorkerCount(2);
  // No Complete comes before this check, so SetJobWorkerCount itself must not return until the
  // running job is done.
  EXPECT_TRUE(handle.IsCompleted());
  EXPECT_EQ(job.visits[19999].load(), 1);
}

TEST_F(JobsUtilityTest, ADisposedArrayStaysAliveForTheJobThatHoldsIt) {
  // The job holds the only other handle: under the address sanitizer a freed array would show.
  NativeArray<std::atomic<int>> visits(4096);
  // A batch of 1 splits the work into 4096 pieces, which makes it likely that some are still
  // pending when the array is disposed.
  JobHandle handle = JobsUtility::ScheduleParallelFor(CountVisits{visits}, 4096, 1);
  JobHandle::ScheduleBatchedJobs();
  visits.Dispose();
  EXPECT_FALSE(visits.IsCreated());
  handle.Complete();
  EXPECT_TRUE(handle.IsCompleted());
}

}  // namespace
