/*
 * Checks that a completion source takes exactly one outcome and gives it to every awaiter, whether
 * it came before or after. No frame is stepped, because setting the outcome resumes the waiting
 * coroutines inside that call. Copies of a source share one state, so the coroutines take theirs
 * by value while the test settles the original.
 */
#include "engine/tasks/TaskCompletionSource.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/tasks/OperationCanceledException.h"
#include "support/EngineTest.h"

namespace {

using engine::AsyncTask;
using engine::TaskCompletionSource;
using engine::TaskStatus;

class TaskCompletionSourceTest : public test::EngineTest {};

// What an awaiter of the source saw: the result, "failed: ..." or "canceled".
AsyncTask<std::string> Observe(TaskCompletionSource<std::string> source) {
  try {
    co_return co_await source.Task();
  } catch (const engine::OperationCanceledException&) {
    co_return "canceled";
  } catch (const std::exception& e) {
    co_return std::string("failed: ") + e.what();
  }
}

TEST_F(TaskCompletionSourceTest, FirstOutcomeWins) {
  using Set = std::function<bool(TaskCompletionSource<std::string>&)>;
  const Set result = [](auto& s) { return s.TrySetResult(std::string("ok")); };
  const Set failure = [](auto& s) { return s.TrySetException(std::runtime_error("boom")); };
  const Set cancel = [](auto& s) { return s.TrySetCanceled(); };
  struct Case {
    const char* name;
    Set first;
    Set second;
    const char* seen;
    TaskStatus status;
  };
  const Case cases[] = {
      {"result then failure", result, failure, "ok", TaskStatus::Succeeded},
      {"result then cancel", result, cancel, "ok", TaskStatus::Succeeded},
      {"failure then result", failure, result, "failed: boom", TaskStatus::Faulted},
      {"cancel then result", cancel, result, "canceled", TaskStatus::Canceled},
      {"cancel then failure", cancel, failure, "canceled", TaskStatus::Canceled},
      {"result then result", result, result, "ok", TaskStatus::Succeeded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<std::string> source;
    // One observer waits before the outcome is set and the other starts after both attempts, so a
    // second outcome that replaced the first would show up in either. For "cancel then failure"
    // the calls return true and false, and both observers give "canceled".
    auto before = Observe(source);
    EXPECT_TRUE(c.first(source));
    EXPECT_FALSE(c.second(source));
    auto after = Observe(source);
    EXPECT_EQ(before.GetResult(), c.seen);
    EXPECT_EQ(after.GetResult(), c.seen);
    EXPECT_EQ(source.Status(), c.status);
  }
}

TEST_F(TaskCompletionSourceTest, AwaitersResumeInsideTheSetCallInOrder) {
  TaskCompletionSource<> source;
  std::string order;
  // The source is copied into the coroutine frame, but out stays a reference, so the string must
  // outlive both waiters.
  auto waiter = [](TaskCompletionSource<> s, std::string& out, char mark) -> AsyncTask<void> {
    co_await s.Task();
    out += mark;
  };
  auto a = waiter(source, order, 'a');
  auto b = waiter(source, order, 'b');
  EXPECT_EQ(order, "");
  source.TrySetResult();
  EXPECT_EQ(order, "ab");
  EXPECT_TRUE(a.IsCompleted());
  EXPECT_TRUE(b.IsCompleted());
}

TEST_F(TaskCompletionSourceTest, ASourceDroppedByEveryoneButItsAwaiterKeepsItsState) {
  // The source is destroyed when the lambda returns, leaving the task to hold the shared state.
  // Nobody can settle it any more, so it must read as pending and not as failed or canceled.
  auto task = [] {
    TaskCompletionSource<int> source;
    return source.Task();
  }();
  EXPECT_EQ(task.Status(), TaskStatus::Pending);
}

}  // namespace
