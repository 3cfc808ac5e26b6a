// The race loop as the program runs it: the game booted to its main menu, a map started through
// the menu and the loading screen, and the headless player driving the race scene's own car
// through 200 traffic cars, with the road, the floating origin, the HUD, the cameras and the
// companions all live. It reports frames of game time per real second and sets the frame that
// shifts the world beside a normal one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/MapStart.h"
#include "scenarios/MenuBoot.h"
#include "scenarios/TempDir.h"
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

  static bool Racing() {
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    return race && race->player && race->gameStarted && !race->player->crashed;
  }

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

void BM_RaceFrame(benchmark::State& state) {
  RaceLoop loop(static_cast<int>(state.range(0)));
  if (!loop.ready) {
    state.SkipWithError("the race did not start");
    return;
  }
  long frames = 0;
  for (auto _ : state) {
    if (!RaceLoop::Racing()) {
      state.SkipWithError("the run ended");
      break;
    }
    loop.Frame();
    ++frames;
  }
  state.counters["traffic_cars"] = RaceLoop::Cars();
  state.counters["player_kmh"] = LN_GamePlayHandler::Instance()->player->speed;
  // Game seconds per real second: 1 would be real time.
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_RaceFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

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
