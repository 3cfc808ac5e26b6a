// The race loop as the program runs it: the game booted to its main menu, a map started through
// the menu and the loading screen, and the headless player driving the race scene's own car
// through 200 traffic cars, with the road, the floating origin, the HUD, the cameras and the
// companions all live. It reports frames of game time per real second, the scene searches and
// heap allocations a warm frame makes (none allowed), how the frame grows with the traffic, and
// sets the frame that shifts the world beside a normal one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectCount.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "support/PlayerRacing.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/MapStart.h"
#include "scenarios/MenuBoot.h"
#include "scenarios/TempDir.h"
#include "support/AllocationCounter.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct RaceLoop {
  test::TempDir data{"race-loop"};
  std::unique_ptr<MapStart> start;
  bool ready = false;

  explicit RaceLoop(int cars) {
    if (!test::BootToMainMenu(data.path(), kFrame)) return;
    engine::PlayerPrefs::SetInt("TrafAmountRun", cars);
    start = std::make_unique<MapStart>("Night Highway");
    start->Begin();
    for (int i = 0; i < 6000 && !Racing(); ++i) Frame();
    // Half a minute of driving: pools and buffers reach their size.
    for (int i = 0; i < 1800 && Racing(); ++i) Frame();
    ready = Racing();
  }

  static bool Racing() { return bench::PlayerIsRacing(); }

  void Frame() {
    start->Update();
    engine::PlayerLoop::RunFrame(kFrame);
  }

  static double Cars() {
    LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
    return pool ? static_cast<double>(pool->_trafficCars.size()) : 0.0;
  }
};

// This thread's CPU time: on a busy machine a single frame's wall time says more about the
// neighbours than about the frame.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What one frame cost beside its time: the scene searches and heap allocations it made, and
// whether it was no plain frame: one that made objects (the traffic pool growing by a car) or
// shifted the world (which logs and tells the room), both of which allocate.
struct FrameWork {
  std::uint64_t searches = 0;
  std::uint64_t allocations = 0;
  bool poolGrew = false;
  bool shifted = false;
};

FrameWork CountedFrame(RaceLoop& loop, const LN_FixFloatingOrigin* origin) {
  std::int32_t chunks = origin ? origin->ChunksTeleported() : 0;
  std::uint64_t objects = engine::ObjectsMadeCount();
  std::uint64_t searches = engine::SceneSearchCount();
  std::uint64_t allocations = bench::AllocationCount();
  bench::TraceAllocations(true);
  loop.Frame();
  bench::TraceAllocations(false);
  FrameWork work;
  work.allocations = bench::AllocationCount() - allocations;
  work.searches = engine::SceneSearchCount() - searches;
  work.poolGrew = engine::ObjectsMadeCount() != objects;
  work.shifted = origin && origin->ChunksTeleported() != chunks;
  return work;
}

void BM_RaceFrame(benchmark::State& state) {
  RaceLoop loop(static_cast<int>(state.range(0)));
  if (!loop.ready) {
    state.SkipWithError("the race did not start");
    return;
  }
  const LN_FixFloatingOrigin* origin = engine::FindObjectOfType<LN_FixFloatingOrigin>();
  long frames = 0, growthFrames = 0, shiftFrames = 0;
  std::uint64_t searches = 0, allocations = 0, allocatingFrames = 0;
  for (auto _ : state) {
    if (!RaceLoop::Racing()) {
      state.SkipWithError("the run ended");
      break;
    }
    FrameWork work = CountedFrame(loop, origin);
    searches += work.searches;
    if (work.poolGrew) {
      ++growthFrames;
    } else if (work.shifted) {
      ++shiftFrames;
    } else {
      allocations += work.allocations;
      allocatingFrames += work.allocations > 0;
    }
    ++frames;
  }
  if (frames == 0) return;
  state.counters["traffic_cars"] = RaceLoop::Cars();
  state.counters["player_kmh"] = LN_GamePlayHandler::Instance()->player->speed;
  // Game seconds per real second: 1 would be real time.
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
  state.counters["searches_per_frame"] = static_cast<double>(searches) / static_cast<double>(frames);
  const long plainFrames = frames - growthFrames - shiftFrames;
  state.counters["allocs_per_frame"] = plainFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(plainFrames) : 0;
  state.counters["pool_growth_frames"] = static_cast<double>(growthFrames);
  state.counters["shift_frames"] = static_cast<double>(shiftFrames);
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  // A warm frame walks no scene and, unless the pool grew or the world shifted, allocates nothing.
  static std::string why;
  if (searches > 0) {
    why = std::to_string(searches) + " scene searches in " + std::to_string(frames) + " warm frames (none allowed)";
    state.SkipWithError(why.c_str());
  } else if (allocations > 0) {
    why = std::to_string(allocations) + " heap allocations in " + std::to_string(allocatingFrames) + " of " +
          std::to_string(plainFrames) + " plain warm frames (none allowed; MOONLANE_BENCH_ALLOC_TRACE=1 shows where)";
    state.SkipWithError(why.c_str());
  }
}

BENCHMARK(BM_RaceFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// Median thread time of a warm frame over `frames` frames of a race with `cars` traffic cars.
double MedianFrameSeconds(int cars, int frames) {
  RaceLoop loop(cars);
  if (!loop.ready) return 0;
  std::vector<double> times;
  for (int i = 0; i < frames && RaceLoop::Racing(); ++i) {
    double begin = ThreadSeconds();
    loop.Frame();
    times.push_back(ThreadSeconds() - begin);
  }
  if (times.empty()) return 0;
  std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
  return times[times.size() / 2];
}

// How the frame grows with the traffic, 50, 200 and 400 cars side by side in one run (the goals:
// 400 cars at most 2.2 times the 200-car frame, 200 at most 4.4 times the 50-car one).
void BM_RaceFrameScaling(benchmark::State& state) {
  for (auto _ : state) {
    double few = MedianFrameSeconds(50, 600);
    double some = MedianFrameSeconds(200, 600);
    double many = MedianFrameSeconds(400, 600);
    if (few <= 0 || some <= 0 || many <= 0) {
      state.SkipWithError("a race did not start");
      return;
    }
    state.counters["frame_50_us"] = few * 1e6;
    state.counters["frame_200_us"] = some * 1e6;
    state.counters["frame_400_us"] = many * 1e6;
    state.counters["400_vs_200"] = many / some;
    state.counters["200_vs_50"] = some / few;
  }
}

BENCHMARK(BM_RaceFrameScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame that shifts the world by a whole chunk, timed against the frames around it in the
// same run: each iteration drives on until the floating origin shifts and times that frame alone
// (the goal: at most 1.25 times a normal frame). The car only moves in a physics step, so a shift
// always falls on a frame with one; at 60 frames over 50 steps a second some frames have none, so
// the shift frame is set beside the normal frames that ran as many steps as it did.
void BM_RaceShiftFrame(benchmark::State& state) {
  RaceLoop loop(static_cast<int>(state.range(0)));
  LN_FixFloatingOrigin* origin = engine::FindObjectOfType<LN_FixFloatingOrigin>();
  if (!loop.ready || !origin) {
    state.SkipWithError("the race did not start");
    return;
  }
  constexpr int kMaxSteps = 4;
  // Frame times by physics steps run; medians, so a neighbour's burst on a busy machine does
  // not decide the figure.
  std::array<std::vector<double>, kMaxSteps> normal, shifts;
  for (auto _ : state) {
    int32_t chunks = origin->ChunksTeleported();
    bool shifted = false;
    // At 100 km/h a chunk of 1000 m takes some 2200 frames.
    for (int i = 0; i < 20000 && RaceLoop::Racing() && !shifted; ++i) {
      float fixedBefore = engine::Time::fixedTime();
      double begin = ThreadSeconds();
      loop.Frame();
      double seconds = ThreadSeconds() - begin;
      long steps = std::lround((engine::Time::fixedTime() - fixedBefore) / engine::Time::fixedDeltaTime());
      std::size_t k = static_cast<std::size_t>(std::clamp(steps, 0L, static_cast<long>(kMaxSteps - 1)));
      shifted = origin->ChunksTeleported() != chunks;
      (shifted ? shifts : normal)[k].push_back(seconds);
      if (shifted) state.SetIterationTime(seconds);
    }
    if (!shifted) {
      state.SkipWithError("the world did not shift");
      break;
    }
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  // The step count most shifts fell on, and the normal frames with the same count.
  std::size_t k = 0;
  for (std::size_t i = 1; i < kMaxSteps; ++i)
    if (shifts[i].size() > shifts[k].size()) k = i;
  if (shifts[k].empty() || normal[k].empty()) return;
  state.counters["normal_frame_us"] = median(normal[k]) * 1e6;
  state.counters["shift_frame_us"] = median(shifts[k]) * 1e6;
  state.counters["shift_vs_normal"] = median(shifts[k]) / median(normal[k]);
  state.counters["traffic_cars"] = RaceLoop::Cars();
}

BENCHMARK(BM_RaceShiftFrame)->Arg(200)->UseManualTime()->Iterations(12)->Unit(benchmark::kMicrosecond);

}  // namespace
