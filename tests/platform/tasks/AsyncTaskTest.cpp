/*
 * Pins down how coroutine tasks start, suspend, finish, fail and release their memory. A task runs
 * at once up to its first real suspension, and later frames or a completion source resume it.
 * Results and exceptions are handed to whoever awaits the task or calls GetResult, while forgotten
 * tasks report failures to the log. Counted parameters show when a coroutine frame is freed,
 * through a static count that must start at zero in each test.
 */
#include "engine/tasks/AsyncTask.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Counted.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::AsyncTask;
using engine::TaskStatus;
using test::Counted;

class AsyncTaskTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The count is static and would carry over from an earlier test, so it is cleared before each
    // one.
    Counted::alive = 0;
  }
};

AsyncTask<int> Immediate(int value) { co_return value; }

// Suspends once per frame asked for; with 0 frames it completes synchronously, like Immediate.
AsyncTask<int> AfterFrames(int frames, int value) {
  for (int i = 0; i < frames; ++i) co_await engine::Task::NextFrame();
  co_return value;
}

AsyncTask<void> Throwing() {
  throw std::runtime_error("broken step");
  // Not reached, but it makes the function a coroutine. Without it the exception would be thrown
  // straight at the caller instead of being stored in the task.
  co_return;
}

TEST_F(AsyncTaskTest, RunsSynchronouslyToItsFirstSuspension) {
  std::vector<std::string> steps;
  // The vector is passed as a parameter and not captured, because a coroutine's captures live in
  // the lambda object and not in its frame.
  auto body = [](std::vector<std::string>& out) -> AsyncTask<void> {
    out.push_back("before");
    co_await engine::Task::NextFrame();
    out.push_back("after");
  };
  auto task = body(steps);
  EXPECT_EQ(steps, std::vector<std::string>{"before"});
  EXPECT_FALSE(task.IsCompleted());
  harness.Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(AsyncTaskTest, AwaitingACompletedTaskContinuesAtOnceInTheSameFrame) {
  auto chain = []() -> AsyncTask<int> {
    int a = co_await Immediate(1);
    int b = co_await Immediate(2);
    co_return a + b;
  };
  auto task = chain();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.GetResult(), 3);
  // No frame has been stepped, so both awaits must have continued within the call to chain.
  EXPECT_EQ(engine::Time::frameCount(), 0);
}

TEST_F(AsyncTaskTest, TenThousandSynchronousCompletionsDoNotOverflowTheStack) {
  auto loop = []() -> AsyncTask<int> {
    int sum = 0;
    // Each await finishes at once. If each continuation nested inside the one before, the stack
    // would be 10000 levels deep.
    for (int i = 0; i < 10000; ++i) sum += co_await Immediate(1);
    co_return sum;
  };
  auto task = loop();
  EXPECT_EQ(task.GetResult(), 10000);
}

// Each level adds 1 to the one below and the innermost awaits the source, so depth 3 completed
// with 0 gives 3. The source is passed by value, which lets each frame hold its own handle.
AsyncTask<int> Chain(int depth, engine::TaskCompletionSource<int> source) {
  if (depth == 0) co_return co_await source.Task();
  co_return 1 + co_await Chain(depth - 1, source);
}

TEST_F(AsyncTaskTest, ADeepChainCompletesWithoutGrowingTheStack) {
  engine::TaskCompletionSource<int> source;
  auto task = Chain(2000, source);
  EXPECT_FALSE(task.IsCompleted());
  // This single call lets all the waiting levels finish, one after another, before it returns.
  source.TrySetResult(0);
  EXPECT_EQ(task.GetResult(), 2000);
}

TEST_F(AsyncTaskTest, ResumesAfterTheFramesItWaits) {
  auto task = AfterFrames(3, 7);
  // Two of the three awaited frames have passed; the third step resumes the task and completes it.
  harness.StepFrames(2);
  EXPECT_FALSE(task.IsCompleted());
  harness.Step();
  EXPECT_EQ(task.GetResult(), 7);
}

TEST_F(AsyncTaskTest, AFailureTravelsToTheAwaiter) {
  auto outer = []() -> AsyncTask<std::string> {
    try {
      co_await Throwing();
    } catch (const std::runtime_error& e) {
      co_return std::string("caught ") + e.what();
    }
    co_return "not thrown";
  };
  auto task = outer();
  EXPECT_EQ(task.GetResult(), "caught broken step");
  // A failure caught by an awaiter counts as handled, so nothing is logged.
  EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(AsyncTaskTest, AFailedTaskReportsFaultedAndRethrows) {
  auto task = Throwing();
  EXPECT_EQ(task.Status(), TaskStatus::Faulted);
  EXPECT_THROW(task.GetResult(), std::runtime_error);
}

TEST_F(AsyncTaskTest, ResultIsTakenOnceAndPendingResultIsAnError) {
  auto pending = AfterFrames(1, 1);
  // Asking too early throws instead of blocking; the task itself goes on.
  EXPECT_THROW(pending.GetResult(), std::logic_error);
  auto done = Immediate(5);
  EXPECT_EQ(done.GetResult(), 5);
  // The first call took the result out, so a second one is an error even though the task
  // succeeded.
  EXPECT_THROW(done.GetResult(), std::logic_error);
}

TEST_F(AsyncTaskTest, ForgetLogsAFailureButNotACancellation) {
  // The task has already failed when it is forgotten, so the log entry appears immediately.
  Throwing().Forget();
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "broken step"));

  log().Clear();
  engine::TaskCompletionSource<int> source;
  source.Task().Forget();
  // Cancelling is treated as an intended end, which is why the log stays empty.
  source.TrySetCanceled();
  EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(AsyncTaskTest, ForgottenTaskLogsWhenItFailsLater) {
  auto later = []() -> AsyncTask<void> {
    co_await engine::Task::NextFrame();
    throw std::runtime_error("late failure");
  };
  later().Forget();
  EXPECT_EQ(log().Entries().size(), 0u);
  // The failure happens in this step, long after the handle was given up, and still reaches the
  // log.
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Exception, "late failure"));
}

TEST_F(AsyncTaskTest, AnObservedFailureIsNotLoggedWhenTheTaskIsDropped) {
  {
    auto task = Throwing();
    // Calling GetResult marks the failure as seen, so the task's destruction at the end of this
    // scope stays quiet.
    EXPECT_THROW(task.GetResult(), std::runtime_error);
  }
  EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(AsyncTaskTest, AnAbandonedTaskRunsOnAndFreesItsFrameWhenDone) {
  // The counted value lives in the coroutine frame, so the count drops when the frame is freed.
  // The result is a reference and must outlive the wait.
  auto holder = [](Counted value, int& result) -> AsyncTask<void> {
    co_await engine::Task::NextFrame();
    result = value.value;
  };
  int result = 0;
  { auto dropped = holder(Counted(42), result); }
  EXPECT_EQ(Counted::alive, 1);  // the frame keeps its parameter while it waits
  harness.Step();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(AsyncTaskTest, ResetFreesTasksThatNeverComplete) {
  // The condition never becomes true, so only a reset can free this frame.
  auto stuck = [](Counted) -> AsyncTask<void> { co_await engine::Task::WaitUntil([] { return false; }); };
  stuck(Counted(1)).Forget();
  engine::TaskCompletionSource<int> never;
  auto awaiting = [](Counted, engine::TaskCompletionSource<int> source) -> AsyncTask<int> {
    co_return co_await source.Task();
  };
  awaiting(Counted(2), never).Forget();
  // One for each suspended frame; the temporaries passed in are already gone.
  EXPECT_EQ(Counted::alive, 2);
  Restart();
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(log().Entries().size(), 0u);
  // The source outlived the reset: completing it must not touch the freed frame.
  EXPECT_TRUE(never.TrySetResult(1));
}

TEST_F(AsyncTaskTest, MovedTasksKeepOneOwner) {
  auto task = AfterFrames(1, 9);
  AsyncTask<int> moved = std::move(task);
  // The moved-from handle is empty, and the pending work now belongs to moved alone.
  EXPECT_FALSE(task.valid());
  harness.Step();
  EXPECT_EQ(moved.GetResult(), 9);
}

TEST_F(AsyncTaskTest, PreservedTaskRunsOnceForManyAwaiters) {
  int runs = 0;
  auto work = [](int& count) -> AsyncTask<int> {
    ++count;
    co_await engine::Task::NextFrame();
    co_return 11;
  };
  // Preserving turns the single-use task into a handle that can be copied and awaited many times.
  // The work started once, in the call to work, and readers only share its result.
  auto shared = work(runs).Preserve();
  auto reader = [](engine::AsyncShared<int> handle) -> AsyncTask<int> { co_return co_await handle; };
  auto first = reader(shared);
  auto second = reader(shared);
  harness.Step();
  EXPECT_EQ(first.GetResult(), 11);
  EXPECT_EQ(second.GetResult(), 11);
  auto late = reader(shared);  // already there: continues at once
  EXPECT_EQ(late.GetResult(), 11);
  EXPECT_EQ(runs, 1);
}

TEST_F(AsyncTaskTest, PreservedFailureReachesEveryAwaiter) {
  auto shared = Throwing().Preserve();
  EXPECT_EQ(shared.Status(), TaskStatus::Faulted);
  auto reader = [](engine::AsyncShared<void> handle) -> AsyncTask<bool> {
    try {
      co_await handle;
    } catch (const std::runtime_error&) {
      co_return true;
    }
    co_return false;
  };
  // Each reader returns true only if the exception reached it, so the stored failure is not used
  // up by the first one.
  EXPECT_TRUE(reader(shared).GetResult());
  EXPECT_TRUE(reader(shared).GetResult());
}

TEST_F(AsyncTaskTest, AwaitingOneTaskTwiceAtOnceIsAnError) {
  auto slow = AfterFrames(1, 1);
  // Takes the task by reference so that both waiters await the very same object.
  auto waiter = [](AsyncTask<int>& task) -> AsyncTask<int> { co_return co_await task; };
  auto first = waiter(slow);
  auto second = waiter(slow);
  // The second waiter faults at once, while the first keeps its place and still receives the value
  // after the step.
  EXPECT_EQ(second.Status(), TaskStatus::Faulted);
  harness.Step();
  EXPECT_EQ(first.GetResult(), 1);
}

}  // namespace
