// A race scene's frame with the player car and its traffic: the pool's window, every traffic
// car's driving and lane-change checks, their presentation and the physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "PlayerCarTemplates.h"
#include "race/LN_FixFloatingOrigin.h"
#include "scenarios/TestCar.h"
#include "scenarios/TrafficScene.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::vector<float> EightLanes() { return {1.9f, 5.6f, 9.3f, 13.0f, 16.7f, 20.4f, 24.1f, 27.8f}; }

// The player drives on its own shoulder lane at full throttle; the camera follows it.
struct TrafficRace {
  std::unique_ptr<test::TrafficScene> scene;
  engine::vehicle::VehicleController* player = nullptr;

  explicit TrafficRace(int cars) {
    // The race's own player car comes from the catalogue, built as the program builds it.
    static const bool installed = (PlayerCarTemplates::Install(), true);
    (void)installed;
    engine::ResetAll();
    engine::Random::InitState(99);
    engine::Time::SetFixedDeltaTime(kFrame);
    test::SetRunTraffic(cars, 100, 40);
    test::MakeRoad(400000, 80);
    scene = std::make_unique<test::TrafficScene>(EightLanes());
    scene->race->gameObject()->SetActive(false);
    player = engine::vehicle::VehicleApi::SpawnVexa(test::CarPrefab(), {-2.5f, 0, 0}, engine::Quaternion::identity(),
                                                   true, true, true);
    engine::vehicle::DriverInputs in;
    in.throttleInput = 1;
    player->InputComponent()->OverrideInputs(in);
    engine::PlayerLoop::RunFrame(kFrame);
    scene->race->gameObject()->SetActive(true);
    scene->race->gameStarted = true;
  }

  void Frame() {
    auto* camera = scene->camera->transform();
    engine::Vector3 p = player->transform()->position();
    camera->SetPosition({p.x, 2.5f, p.z - 6});
    engine::PlayerLoop::RunFrame(kFrame);
  }
};

// Traffic cars ever built, pooled ones included.
std::size_t TrafficCarsBuilt() { return engine::FindObjectsOfType<LN_TrafficCar>(true).size(); }

void BM_TrafficFrame(benchmark::State& state) {
  TrafficRace race(static_cast<int>(state.range(0)));
  // Warm-up: a minute of driving, so every model's pool holds spare cars and buffers reach size.
  for (int i = 0; i < 3600; ++i) race.Frame();
  long before = static_cast<long>(bench::AllocationCount());
  long frames = 0, allocatingFrames = 0, growthFrames = 0, otherAllocatingFrames = 0, probeAllocations = 0;
  std::size_t carsBuilt = TrafficCarsBuilt();
  for (auto _ : state) {
    long start = static_cast<long>(bench::AllocationCount());
    race.Frame();
    if (static_cast<long>(bench::AllocationCount()) != start) {
      ++allocatingFrames;
      // A model whose queue ran dry gets a new car: the pool reaching a new high, not churn.
      // Any other allocating frame is a buffer reaching its largest size, mostly just after one.
      state.PauseTiming();
      long probeStart = static_cast<long>(bench::AllocationCount());
      std::size_t built = TrafficCarsBuilt();
      if (built > carsBuilt) {
        ++growthFrames;
      } else {
        ++otherAllocatingFrames;
      }
      carsBuilt = built;
      probeAllocations += static_cast<long>(bench::AllocationCount()) - probeStart;
      state.ResumeTiming();
    }
    ++frames;
  }
  double allocations = static_cast<double>(static_cast<long>(bench::AllocationCount()) - before - probeAllocations);
  auto share = [&](long n) { return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0; };
  state.counters["allocs_per_frame"] = frames ? allocations / static_cast<double>(frames) : 0.0;
  state.counters["allocating_frames"] = share(allocatingFrames);
  state.counters["pool_growth_frames"] = share(growthFrames);
  state.counters["other_allocating_frames"] = share(otherAllocatingFrames);
  state.counters["cars_driving"] = static_cast<double>(race.scene->DrivingCars().size());
  if (race.player->speed < 1) state.SkipWithError("the player's car did not drive");
  state.counters["player_kmh"] = race.player->speed;
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TrafficFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same race where every frame is a shift of the floating origin: the chunk is set to where
// the car stands, so each frame moves the car, every pooled car and the camera back. Set it
// beside BM_TrafficFrame with the same car count (the goal: at most 1.25 times that frame).
void BM_TrafficShiftFrame(benchmark::State& state) {
  TrafficRace race(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3600; ++i) race.Frame();
  engine::Debug::SilenceSink();
  auto* origin = engine::GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
  // The origin follows the race's own player car, which the registry holds.
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  long frames = 0;
  for (auto _ : state) {
    if (!registry || !registry->activePlayerVehicle) break;
    origin->zLimit = std::max(registry->activePlayerVehicle->transform()->position().z, 0.01f);
    origin->lastTeleportTime = -10;
    race.Frame();
    ++frames;
  }
  if (frames == 0 || origin->ChunksTeleported() < frames) state.SkipWithError("a frame did not shift");
}

// A fixed count: a car shifted every frame for long enough ends up in the traffic and stops.
BENCHMARK(BM_TrafficShiftFrame)->Arg(200)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
