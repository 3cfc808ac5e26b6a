#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

/// Which clock a delay counts: game time (scaled, stops at time scale 0), unscaled game time,
/// or real time since start-up.
enum class DelayType { DeltaTime, UnscaledDeltaTime, Realtime };

namespace detail {

/// Awaited by Task::Yield and Task::NextFrame.
class StageAwaiter : public Waiter {
 public:
  StageAwaiter(LoopStage stage, bool nextFrame, CancellationToken token);
  StageAwaiter(StageAwaiter&& other) noexcept;
  bool await_ready() const noexcept { return token_.IsCancellationRequested(); }
  void await_suspend(std::coroutine_handle<> awaiting) {
    awaiting_ = awaiting;
    if (nextFrame_) startFrame_ = CurrentFrame();
    TaskScheduler::Get().Park(stage_, *this);
  }
  void await_resume() const {
    if (token_.IsCancellationRequested()) throw OperationCanceledException();
  }

 private:
  static int CurrentFrame();
  static bool FrameAdvanced(Waiter& waiter);
  CancellationToken token_;
  std::coroutine_handle<> awaiting_;
  LoopStage stage_;
  int startFrame_ = 0;
  bool nextFrame_;
};

template <class... Ts>
struct WhenAllState {
  std::tuple<std::optional<Ts>...> results;
  std::size_t remaining = sizeof...(Ts);
  std::shared_ptr<CompletionState<void>> done = std::make_shared<CompletionState<void>>();
};

template <class T>
struct WhenAllVectorState {
  std::vector<std::optional<T>> results;
  std::size_t remaining = 0;
  std::shared_ptr<CompletionState<void>> done = std::make_shared<CompletionState<void>>();
};

/// Awaits one task of a WhenAll; the first failure or cancellation ends the whole at once.
template <class T, class State, class Store>
AsyncTask<void> WatchAll(AsyncTask<T> task, std::shared_ptr<State> state, Store store) {
  std::exception_ptr error;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await task;
    } else {
      T value = co_await task;
      store(*state, std::move(value));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    state->done->TrySetException(error);
  else if (--state->remaining == 0)
    state->done->TrySetResult();
}

template <class T>
AsyncTask<void> WatchAny(AsyncTask<T> task, std::shared_ptr<CompletionState<int>> state, int index) {
  std::exception_ptr error;
  try {
    co_await task;
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    state->TrySetException(error);
  else
    state->TrySetResult(index);
}

template <class... Ts, std::size_t... I>
AsyncTask<std::tuple<Ts...>> WhenAllTuple(std::index_sequence<I...>, AsyncTask<Ts>... tasks) {
  auto state = std::make_shared<WhenAllState<Ts...>>();
  (WatchAll(std::move(tasks), state,
            [](WhenAllState<Ts...>& s, auto&& value) { std::get<I>(s.results).emplace(std::move(value)); })
       .Forget(),
   ...);
  auto wait = state->done->Wait();
  co_await wait;
  co_return std::tuple<Ts...>(std::move(*std::get<I>(state->results))...);
}

template <class... Ts>
AsyncTask<void> WhenAllVoid(AsyncTask<Ts>... tasks) {
  auto state = std::make_shared<WhenAllState<>>();
  state->remaining = sizeof...(Ts);
  auto none = [](WhenAllState<>&, auto&&) {};
  (WatchAll(std::move(tasks), state, none).Forget(), ...);
  if (state->remaining == 0) state->done->TrySetResult();
  auto wait = state->done->Wait();
  co_await wait;
}

}  // namespace detail

/// Waits and combinators for AsyncTask. Waits resume from the player loop at the given stage
/// (after the behaviours' Update by default). A cancelled token ends a wait as cancelled
/// (OperationCanceledException) at its next check, or at once when it already was.
class Task {
 public:
  /// Completes once `seconds` of the clock have passed, checked at `timing` each frame; never
  /// in the frame it was called (a delay of 0 ends in the next frame).
  static AsyncTask<void> Delay(float seconds, DelayType type = DelayType::DeltaTime,
                               CancellationToken token = {}, LoopStage timing = LoopStage::Update);
  static AsyncTask<void> Delay(float seconds, CancellationToken token) {
    return Delay(seconds, DelayType::DeltaTime, std::move(token));
  }

  /// Resumes at the next occurrence of the stage (this frame's, if it has not run yet).
  static detail::StageAwaiter Yield(LoopStage timing = LoopStage::Update, CancellationToken token = {}) {
    return detail::StageAwaiter(timing, false, std::move(token));
  }
  /// Resumes at the stage in a later frame than this one.
  static detail::StageAwaiter NextFrame(LoopStage timing = LoopStage::Update, CancellationToken token = {}) {
    return detail::StageAwaiter(timing, true, std::move(token));
  }

  /// Completes once the predicate holds: checked now, then at each occurrence of `timing`.
  /// An exception from the predicate fails the task.
  static AsyncTask<void> WaitUntil(std::function<bool()> predicate, LoopStage timing = LoopStage::Update,
                                   CancellationToken token = {});
  static AsyncTask<void> WaitWhile(std::function<bool()> predicate, LoopStage timing = LoopStage::Update,
                                   CancellationToken token = {});

  /// Completes when every task has, with their results in order (nothing for void tasks).
  /// The first failure or cancellation ends it at once; the other tasks run on, unobserved.
  template <class... Ts>
  static auto WhenAll(AsyncTask<Ts>... tasks) {
    if constexpr ((std::is_void_v<Ts> && ...)) {
      return detail::WhenAllVoid(std::move(tasks)...);
    } else {
      static_assert((!std::is_void_v<Ts> && ...), "WhenAll takes all void tasks or all valued ones");
      return detail::WhenAllTuple(std::index_sequence_for<Ts...>{}, std::move(tasks)...);
    }
  }
  template <class T>
  static AsyncTask<std::vector<T>> WhenAll(std::vector<AsyncTask<T>> tasks)
    requires(!std::is_void_v<T>);
  static AsyncTask<void> WhenAll(std::vector<AsyncTask<void>> tasks);

  /// Completes with the index of the first task to complete, or with its failure or
  /// cancellation. The others run on; read results through Preserve()d handles.
  template <class... Ts>
  static AsyncTask<int> WhenAny(AsyncTask<Ts>... tasks) {
    auto state = std::make_shared<detail::CompletionState<int>>();
    int index = 0;
    (detail::WatchAny(std::move(tasks), state, index++).Forget(), ...);
    return state->Task();
  }
  /// The same over a list; an empty list fails with std::invalid_argument.
  template <class T>
  static AsyncTask<int> WhenAny(std::vector<AsyncTask<T>> tasks) {
    auto state = std::make_shared<detail::CompletionState<int>>();
    if (tasks.empty()) state->TrySetException(std::make_exception_ptr(std::invalid_argument("WhenAny of no tasks")));
    for (std::size_t i = 0; i < tasks.size(); ++i)
      detail::WatchAny(std::move(tasks[i]), state, static_cast<int>(i)).Forget();
    return state->Task();
  }
};

template <class T>
AsyncTask<std::vector<T>> Task::WhenAll(std::vector<AsyncTask<T>> tasks)
  requires(!std::is_void_v<T>)
{
  auto state = std::make_shared<detail::WhenAllVectorState<T>>();
  state->results.resize(tasks.size());
  state->remaining = tasks.size();
  if (tasks.empty()) state->done->TrySetResult();
  for (std::size_t i = 0; i < tasks.size(); ++i)
    detail::WatchAll(std::move(tasks[i]), state,
                     [i](detail::WhenAllVectorState<T>& s, T&& value) { s.results[i].emplace(std::move(value)); })
        .Forget();
  auto wait = state->done->Wait();
  co_await wait;
  std::vector<T> results;
  results.reserve(state->results.size());
  for (auto& result : state->results) results.push_back(std::move(*result));
  co_return results;
}

}  // namespace engine
