// The race loop as the program runs it: the game booted to its main menu, a map started through
// the menu and the loading screen, and the headless player driving the race scene's own car
// through 200 traffic cars, with the road, the floating origin, the HUD, the cameras and the
// companions all live. It reports frames of game time per real second and sets the frame that
// shifts the world beside a normal one.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "GameBoot.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/vehicle/VehicleController.h"
#include "menu/LN_MainMenuHandler.h"
#include "moonlane/MapStart.h"
#include "race/LN_FixFloatingOrigin.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "scenarios/TempDir.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct RaceLoop {
  test::TempDir data{"race-loop"};
  std::unique_ptr<MapStart> start;
  bool ready = false;

  explicit RaceLoop(int cars) {
    engine::ResetAll();
    engine::Random::InitState(5);
    engine::DataPaths::SetDataDir(data.path().string());
    engine::Debug::SilenceSink();
    GameBoot::Boot();
    for (int i = 0; i < 6000 && !LN_MainMenuHandler::Instance(); ++i) engine::PlayerLoop::RunFrame(kFrame);
    if (!LN_MainMenuHandler::Instance()) return;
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
// (the goal: at most 1.25 times a normal frame).
void BM_RaceShiftFrame(benchmark::State& state) {
  RaceLoop loop(static_cast<int>(state.range(0)));
  LN_FixFloatingOrigin* origin = engine::FindObjectOfType<LN_FixFloatingOrigin>();
  if (!loop.ready || !origin) {
    state.SkipWithError("the race did not start");
    return;
  }
  double normal = 0, shifts = 0;
  long normalFrames = 0, shiftFrames = 0;
  for (auto _ : state) {
    int32_t chunks = origin->ChunksTeleported();
    bool shifted = false;
    // At 100 km/h a chunk of 1000 m takes some 2200 frames.
    for (int i = 0; i < 20000 && RaceLoop::Racing() && !shifted; ++i) {
      double begin = ThreadSeconds();
      loop.Frame();
      double seconds = ThreadSeconds() - begin;
      shifted = origin->ChunksTeleported() != chunks;
      (shifted ? shifts : normal) += seconds;
      ++(shifted ? shiftFrames : normalFrames);
      if (shifted) state.SetIterationTime(seconds);
    }
    if (!shifted) {
      state.SkipWithError("the world did not shift");
      break;
    }
  }
  if (normalFrames == 0 || shiftFrames == 0) return;
  state.counters["normal_frame_us"] = normal / static_cast<double>(normalFrames) * 1e6;
  state.counters["shift_vs_normal"] =
      (shifts / static_cast<double>(shiftFrames)) / (normal / static_cast<double>(normalFrames));
  state.counters["traffic_cars"] = RaceLoop::Cars();
}

BENCHMARK(BM_RaceShiftFrame)->Arg(200)->UseManualTime()->Iterations(8)->Unit(benchmark::kMicrosecond);

}  // namespace
