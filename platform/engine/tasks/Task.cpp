/*
 * Implements the timed and predicate waits, and WhenAll over a list of void tasks. Delay and
 * WaitUntil each keep a PollAwaiter in their coroutine frame; it parks with the scheduler, which
 * polls `ready` at the chosen stage and calls `fire` once the wait is over. Cancellation is polled
 * as well: a token cancelled during a wait is noticed at the next check, not inside Cancel.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

double Now(DelayType type) {
  switch (type) {
    case DelayType::DeltaTime:
      return detail::Clock::Get().time;
    case DelayType::UnscaledDeltaTime:
      return detail::Clock::Get().unscaledTime;
    case DelayType::Realtime:
      break;
  }
  return Time::realtimeSinceStartupAsDouble();
}

int Frame() { return detail::Clock::Get().frameCount; }

/// A wait checked at each occurrence of its stage: a deadline on a clock, or a predicate.
class PollAwaiter : public detail::Waiter {
 public:
  PollAwaiter(LoopStage stage, CancellationToken token) : token_(std::move(token)), stage_(stage) {
    ready = [](Waiter& w) { return static_cast<PollAwaiter&>(w).Check(); };
    fire = [](Waiter& w) { static_cast<PollAwaiter&>(w).awaiting_.resume(); };
  }
  void SetDeadline(DelayType type, float seconds) {
    clock_ = type;
    deadline_ = Now(type) + static_cast<double>(seconds);
    startFrame_ = Frame();
    timed_ = true;
  }
  void SetPredicate(std::function<bool()> predicate) { predicate_ = std::move(predicate); }

  // A predicate is tried at once; a deadline never ends in the frame it was set.
  bool await_ready() { return token_.IsCancellationRequested() || (!timed_ && Check()); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    awaiting_ = awaiting;
    detail::TaskScheduler::Get().Park(stage_, *this);
  }
  void await_resume() const {
    // A predicate's exception goes first. The token is tested next, so a wait whose deadline has
    // passed still ends as cancelled if the token was cancelled by then.
    if (error_) std::rethrow_exception(error_);
    token_.ThrowIfCancellationRequested();
  }

 private:
  bool Check() {
    if (token_.IsCancellationRequested()) return true;
    // A delay of 0 set in frame 100 has already reached its deadline, but the frame test holds it
    // until frame 101.
    if (timed_) return Frame() > startFrame_ && Now(clock_) >= deadline_;
    try {
      return !predicate_ || predicate_();
    } catch (...) {
      // Kept for await_resume, which rethrows it inside the waiting coroutine instead of in the
      // scheduler's poll.
      error_ = std::current_exception();
      return true;
    }
  }

  CancellationToken token_;
  std::function<bool()> predicate_;
  std::exception_ptr error_;
  std::coroutine_handle<> awaiting_;
  double deadline_ = 0;
  LoopStage stage_;
  DelayType clock_ = DelayType::DeltaTime;
  int startFrame_ = 0;
  bool timed_ = false;
};

}  // namespace

detail::StageAwaiter::StageAwaiter(LoopStage stage, bool nextFrame, CancellationToken token)
    : token_(std::move(token)), stage_(stage), nextFrame_(nextFrame) {
  // Without `ready`, the stage's next occurrence resumes the frame with no further test, as Yield
  // needs.
  if (nextFrame_) ready = &StageAwaiter::FrameAdvanced;
  fire = [](Waiter& w) { static_cast<StageAwaiter&>(w).awaiting_.resume(); };
}

// Builds a fresh awaiter and leaves the coroutine handle and start frame behind, so it may be
// moved only before it suspends.
detail::StageAwaiter::StageAwaiter(StageAwaiter&& other) noexcept
    : StageAwaiter(other.stage_, other.nextFrame_, std::move(other.token_)) {}

int detail::StageAwaiter::CurrentFrame() { return Frame(); }

bool detail::StageAwaiter::FrameAdvanced(Waiter& waiter) {
  return Frame() > static_cast<StageAwaiter&>(waiter).startFrame_;
}

AsyncTask<void> Task::Delay(float seconds, DelayType type, CancellationToken token, LoopStage timing) {
  PollAwaiter wait(timing, std::move(token));
  wait.SetDeadline(type, seconds);
  co_await wait;
}

AsyncTask<void> Task::WaitUntil(std::function<bool()> predicate, LoopStage timing, CancellationToken token) {
  PollAwaiter wait(timing, std::move(token));
  wait.SetPredicate(std::move(predicate));
  co_await wait;
}

AsyncTask<void> Task::WaitWhile(std::function<bool()> predicate, LoopStage timing, CancellationToken token) {
  return WaitUntil([predicate = std::move(predicate)] { return !predicate(); }, timing, std::move(token));
}

AsyncTask<void> Task::WhenAll(std::vector<AsyncTask<void>> tasks) {
  auto state = std::make_shared<detail::WhenAllState<>>();
  // Set before the watchers start, since a finished task may count down at once. With 3 tasks of
  // which one fails, the count stops at 1, so the success outcome is never attempted.
  state->remaining = tasks.size();
  // An empty list starts no watcher, so nothing else would complete the wait.
  if (tasks.empty()) state->done->TrySetResult();
  auto none = [](detail::WhenAllState<>&, auto&&) {};
  for (auto& task : tasks) detail::WatchAll(std::move(task), state, none).Forget();
  auto wait = state->done->Wait();
  co_await wait;
}

}  // namespace engine
