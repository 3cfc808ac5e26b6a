/*
 * Checks waits on time, loop stages and predicates, then cancellation, the WhenAll and WhenAny
 * combinators, and awaiting a scene load. Waits tied to frames are driven by harness steps, while
 * most combinator tests settle completion sources by hand, which resumes awaiters at once.
 * Coroutine lambdas called on the spot get their state as parameters and not as captures: the
 * closure dies with the full expression, but parameters live on in the coroutine frame.
 */
#include "engine/tasks/Task.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/tasks/AsyncOperationAwaiter.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::AsyncTask;
using engine::DelayType;
using engine::LoopStage;
using engine::Task;
using engine::TaskCompletionSource;
using engine::TaskStatus;

class TaskTest : public test::EngineTest {};

// Frame in which a task finished, or -1 while pending.
int FinishedIn(const AsyncTask<void>& task, int frame) { return task.IsCompleted() ? frame : -1; }

// A 1 s delay over 0.25 s frames takes 4 frames on an unscaled or real clock, whatever the scale.
// Game time at scale 0.5 gains 0.125 s a frame and takes 8, and at scale 0 it never gets there.
TEST_F(TaskTest, DelaysCountTheirClockAndPauseOnlyWithGameTime) {
  struct Case {
    DelayType type;
    float timeScale;
    int frame;  // of 0.25 s each; -1: still waiting after 8
  };
  const Case cases[] = {
      {DelayType::DeltaTime, 1, 4},         {DelayType::DeltaTime, 0.5f, 8},
      {DelayType::DeltaTime, 0, -1},        {DelayType::UnscaledDeltaTime, 0, 4},
      {DelayType::Realtime, 0, 4},          {DelayType::UnscaledDeltaTime, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " scale " << c.timeScale);
    // Each case gets a fresh engine, so the sink and the time scale are set after this call and
    // before the delay starts.
    Restart();
    engine::Debug::SilenceSink();
    engine::Time::SetTimeScale(c.timeScale);
    auto delay = Task::Delay(1.0f, c.type);
    int finished = -1;
    for (int frame = 1; frame <= 8 && finished < 0; ++frame) {
      harness.Step(0.25f);
      finished = FinishedIn(delay, frame);
    }
    EXPECT_EQ(finished, c.frame);
  }
}

TEST_F(TaskTest, AZeroDelayEndsInTheNextFrame) {
  auto delay = Task::Delay(0, DelayType::Realtime);
  // Even with nothing to wait for, the delay does not complete inside the call.
  EXPECT_FALSE(delay.IsCompleted());
  harness.Step();
  EXPECT_TRUE(delay.IsCompleted());
}

class StartsInUpdate : public engine::MonoBehaviour {
 public:
  // Holds the tasks beyond Update, since their coroutines resume in later stages and frames.
  std::vector<AsyncTask<void>> tasks;
  std::vector<std::string>* out = nullptr;
  void Update() override {
    // Starts the waits once only; later updates would add more entries.
    if (engine::Time::frameCount() != 1) return;
    tasks.push_back(Mark(Task::Yield(), "yield"));
    tasks.push_back(Mark(Task::NextFrame(), "next"));
    tasks.push_back(Mark(Task::Yield(LoopStage::EndOfFrame), "end"));
  }
  // The text is kept as a pointer across the wait, which works because the callers pass string
  // literals.
  AsyncTask<void> Mark(engine::detail::StageAwaiter wait, const char* what) {
    co_await wait;
    out->push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount()));
  }
};

TEST_F(TaskTest, YieldTakesTheNextStageAndNextFrameALaterFrame) {
  std::vector<std::string> seen;
  auto* probe = engine::GameObject::Create("probe")->AddComponent<StartsInUpdate>();
  // Must be set before the first step, as the resumed coroutines write through it unchecked.
  probe->out = &seen;
  harness.StepFrames(3);
  // A yield made in Update finds its next stage, and the end of the frame, still within frame 1.
  // NextFrame must skip what is left of that frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"yield@1", "end@1", "next@2"}));
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenEveryFrameAtItsStage) {
  EXPECT_TRUE(Task::WaitUntil([] { return true; }).IsCompleted());

  int calls = 0;
  bool open = false;
  // Starts at a stage other than the expected one, so the final check passes only if the coroutine
  // wrote it.
  LoopStage seenAt = LoopStage::EarlyUpdate;
  auto wait = [](int& n, bool& flag, LoopStage& stage) -> AsyncTask<void> {
    // The comma operator counts the call and then returns the flag.
    co_await Task::WaitUntil([&] { return ++n, flag; }, LoopStage::LateUpdate);
    stage = engine::PlayerLoop::currentStage();
  }(calls, open, seenAt);
  // One check is made inside the call itself, and two frames bring the count to 3.
  EXPECT_EQ(calls, 1);
  harness.StepFrames(2);
  EXPECT_EQ(calls, 3);
  open = true;
  harness.Step();
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_EQ(seenAt, LoopStage::LateUpdate);

  bool busy = true;
  auto whileBusy = Task::WaitWhile([&] { return busy; });
  harness.Step();
  busy = false;
  harness.Step();
  EXPECT_TRUE(whileBusy.IsCompleted());
}

TEST_F(TaskTest, AThrowingPredicateFailsTheWait) {
  // The first check happens inside WaitUntil, so the predicate must return normally there for the
  // exception to come from a later frame's check.
  bool armed = false;
  auto wait = Task::WaitUntil([&]() -> bool {
    if (armed) throw std::runtime_error("bad predicate");
    return false;
  });
  armed = true;
  harness.Step();
  EXPECT_EQ(wait.Status(), TaskStatus::Faulted);
}

TEST_F(TaskTest, CancellationEndsWaitsAsCanceled) {
  engine::CancellationTokenSource source;
  auto delay = Task::Delay(10, DelayType::DeltaTime, source.Token());
  auto until = Task::WaitUntil([] { return false; }, LoopStage::Update, source.Token());
  auto next = [](engine::CancellationToken token) -> AsyncTask<void> {
    // The loop has no exit of its own; only the exception from a cancelled wait gets out of it.
    for (;;) co_await Task::NextFrame(LoopStage::Update, token);
  }(source.Token());
  harness.Step();
  source.Cancel();
  harness.Step();
  for (auto* task : {&delay, &until, &next}) {
    EXPECT_EQ(task->Status(), TaskStatus::Canceled);
    EXPECT_THROW(task->GetResult(), engine::OperationCanceledException);
  }
  // A token cancelled beforehand ends the wait at once.
  EXPECT_EQ(Task::Delay(1, source.Token()).Status(), TaskStatus::Canceled);
  // Cancellation is an expected end, so it must leave nothing in the log.
  EXPECT_EQ(log().Entries().size(), 0u);
}

AsyncTask<int> ValueAfter(TaskCompletionSource<int> source) { co_return co_await source.Task(); }

TEST_F(TaskTest, WhenAllGathersResultsInArgumentOrder) {
  TaskCompletionSource<int> a, b;
  auto both = Task::WhenAll(ValueAfter(a), ValueAfter(b));
  // Settled in reverse order, yet the tuple must still read (1, 2).
  b.TrySetResult(2);
  EXPECT_FALSE(both.IsCompleted());
  a.TrySetResult(1);
  EXPECT_EQ(both.GetResult(), std::make_tuple(1, 2));

  std::vector<AsyncTask<int>> list;
  // The source is already settled, so each of these tasks completes as it is created, and one
  // result serves several awaiters.
  for (int i = 0; i < 3; ++i) list.push_back(ValueAfter(a));
  auto all = Task::WhenAll(std::move(list));
  EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 1, 1}));

  // With nothing to wait for, an empty list completes at once.
  EXPECT_TRUE(Task::WhenAll(std::vector<AsyncTask<void>>{}).IsCompleted());
  EXPECT_TRUE(Task::WhenAll(std::vector<AsyncTask<int>>{}).IsCompleted());
}

TEST_F(TaskTest, WhenAllEndsAtTheFirstFailureOrCancellation) {
  struct Case {
    const char* name;
    bool cancel;
    TaskStatus status;
  };
  for (const Case& c : {Case{"failure", false, TaskStatus::Faulted}, Case{"cancel", true, TaskStatus::Canceled}}) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<> slow, bad;
    auto all = Task::WhenAll(slow.Task(), bad.Task());
    if (c.cancel)
      bad.TrySetCanceled();
    else
      bad.TrySetException(std::runtime_error("one failed"));
    // The slow task is still pending here, so the combined one did not wait for it.
    EXPECT_EQ(all.Status(), c.status);
    EXPECT_ANY_THROW(all.GetResult());
    slow.TrySetResult();  // the rest finishes later, unobserved
  }
  EXPECT_EQ(log().Entries().size(), 0u);
}

TEST_F(TaskTest, WhenAnyGivesTheFirstIndexOrItsFailure) {
  TaskCompletionSource<int> answer;
  // The delay is the second argument, so index 1 wins after two steps of 1 s while the source is
  // still unsettled.
  auto race = Task::WhenAny(ValueAfter(answer), Task::Delay(2, DelayType::Realtime));
  harness.Step(1);
  EXPECT_FALSE(race.IsCompleted());
  harness.Step(1);
  EXPECT_EQ(race.GetResult(), 1);
  answer.TrySetResult(5);  // the loser completes later without effect

  TaskCompletionSource<> x, y;
  auto failed = Task::WhenAny(x.Task(), y.Task());
  // The failure comes first and decides the race; the success that follows must not hide it.
  y.TrySetException(std::runtime_error("first"));
  x.TrySetResult();
  EXPECT_EQ(failed.Status(), TaskStatus::Faulted);

  TaskCompletionSource<> c;
  std::vector<AsyncTask<void>> list;
  list.push_back(c.Task());
  auto canceled = Task::WhenAny(std::move(list));
  c.TrySetCanceled();
  EXPECT_EQ(canceled.Status(), TaskStatus::Canceled);

  // An empty list can have no winner, so it is an error, whereas WhenAll accepts one.
  EXPECT_THROW(Task::WhenAny(std::vector<AsyncTask<void>>{}).GetResult(), std::invalid_argument);
}

TEST_F(TaskTest, AwaitingASceneLoadResumesWhenItIsDone) {
  // Finding "built" from the coroutine shows that the scene's objects exist by the time the
  // awaiter resumes.
  engine::SceneManager::RegisterScene("Next", [](engine::Scene) { engine::GameObject::Create("built"); });
  engine::SceneManager::SetBuildList({"Next"});
  int resumedIn = -1;
  bool built = false;
  auto load = [](int& frame, bool& sawObject) -> AsyncTask<void> {
    co_await engine::SceneManager::LoadSceneAsync("Next");
    frame = engine::Time::frameCount();
    sawObject = engine::GameObject::Find("built") != nullptr;
  }(resumedIn, built);
  // Stops the test if the load is not done within 10 frames, as the values checked below would
  // mean nothing.
  ASSERT_TRUE(harness.StepUntil([&] { return load.IsCompleted(); }, 10));
  EXPECT_GT(resumedIn, 0);
  EXPECT_TRUE(built);

  // This scene was never registered; the await must finish without a frame step instead of
  // hanging.
  auto unknown = []() -> AsyncTask<void> { co_await engine::SceneManager::LoadSceneAsync("Missing"); }();
  EXPECT_TRUE(unknown.IsCompleted());
}

}  // namespace
