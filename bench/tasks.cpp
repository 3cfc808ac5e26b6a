// A task's spawn, one resumption through the player loop and its completion, beside a bare
// C++20 coroutine with a heap frame resumed from the same loop. Each iteration runs one frame
// that resumes `batch` coroutines, so the frame's own cost is shared out.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <vector>

#include "engine/tasks/AsyncTask.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/tasks/Task.h"

namespace {

constexpr int kBatch = 1000;

struct BareTask {
  struct promise_type {
    BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  BareTask(BareTask&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  explicit BareTask(std::coroutine_handle<promise_type> h) : handle(h) {}
  ~BareTask() {
    if (handle) handle.destroy();
  }
  std::coroutine_handle<promise_type> handle;
};

std::vector<std::coroutine_handle<>>& BareQueue() {
  static std::vector<std::coroutine_handle<>> queue;
  return queue;
}

struct BareYield {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { BareQueue().push_back(h); }
  void await_resume() const noexcept {}
};

BareTask BareWork(int& done) {
  BareYield yield;
  co_await yield;
  ++done;
}

engine::AsyncTask<void> TaskWork(int& done) {
  co_await engine::Task::Yield();
  ++done;
}

void Setup() {
  engine::ResetAll();
  engine::Debug::SilenceSink();
}

void BM_BareCoroutine(benchmark::State& state) {
  Setup();
  // Swapped with a kept list, as the scheduler drains its queues: neither side regrows per frame.
  engine::PlayerLoop::AddCallback(engine::LoopStage::Update, [draining = std::vector<std::coroutine_handle<>>()]() mutable {
    draining.swap(BareQueue());
    for (auto h : draining) h.resume();
    draining.clear();
  });
  std::vector<BareTask> tasks;
  tasks.reserve(kBatch);
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) tasks.push_back(BareWork(done));
    engine::PlayerLoop::RunFrame(1.0f / 60.0f);
    tasks.clear();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * kBatch);
  engine::ResetAll();
}
BENCHMARK(BM_BareCoroutine);

void BM_AsyncTask(benchmark::State& state) {
  Setup();
  std::vector<engine::AsyncTask<void>> tasks;
  tasks.reserve(kBatch);
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) tasks.push_back(TaskWork(done));
    engine::PlayerLoop::RunFrame(1.0f / 60.0f);
    tasks.clear();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * kBatch);
  engine::ResetAll();
}
BENCHMARK(BM_AsyncTask);

void BM_AsyncTaskForgotten(benchmark::State& state) {
  Setup();
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) TaskWork(done).Forget();
    engine::PlayerLoop::RunFrame(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * kBatch);
  engine::ResetAll();
}
BENCHMARK(BM_AsyncTaskForgotten);

}  // namespace
