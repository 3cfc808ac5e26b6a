#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "scenarios/TestCar.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// One player car and `count` traffic boxes in four lanes, 20 m apart in each lane, all driving.
struct Highway {
  vehicle::VehicleController* player = nullptr;
  std::vector<Rigidbody*> traffic;
  int mask = 0;
  Collider* found[20];

  explicit Highway(int count) {
    ResetAll();
    Physics::SetAutoSimulation(false);
    test::MakeRoad(400000, 20);
    // The player drives on the free shoulder so the run stays the same lap after lap.
    player = vehicle::VehicleApi::SpawnVexa(test::CarPrefab(), {8.0f, 0, 0}, Quaternion::identity(), false, true, true);
    vehicle::DriverInputs in;
    in.throttleInput = 1;
    player->InputComponent()->OverrideInputs(in);
    int layer = LayerMask::NameToLayer("TrafficCar");
    mask = LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar"});
    const float lanes[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
    for (int i = 0; i < count; ++i) {
      auto* go = GameObject::Create("Traffic");
      go->SetLayer(layer);
      go->transform()->SetPosition({lanes[i % 4], 0.75f, 30.0f + 20.0f * static_cast<float>(i / 4)});
      go->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});
      auto* body = go->AddComponent<Rigidbody>();
      body->SetMass(1500);
      body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationZ);
      body->SetVelocity({0, 0, 25});
      traffic.push_back(body);
    }
    Physics::SyncTransforms();
  }

  // A physics step as the race runs it: the cars' own step work, their front scans, then the world.
  void Step() {
    player->FixedUpdate();
    Transform* pt = player->transform();
    benchmark::DoNotOptimize(Physics::OverlapBoxNonAlloc(pt->position() + pt->forward() * 30.0f, {1.1f, 0.75f, 30},
                                                        found, pt->rotation(), mask, QueryTriggerInteraction::Ignore));
    for (Rigidbody* body : traffic) {
      body->SetVelocity({0, 0, 25});
      Vector3 p = body->position();
      benchmark::DoNotOptimize(Physics::OverlapBoxNonAlloc({p.x, p.y, p.z + 30}, {1.1f, 0.75f, 30}, found,
                                                          Quaternion::identity(), mask,
                                                          QueryTriggerInteraction::Ignore));
    }
    Physics::Simulate(0.02f);
  }
};

// The 50-car step of this run, so the 200-car step can be reported against it.
double g50CarStepSeconds = 0;

void BM_HighwayStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  Highway highway(cars);
  for (int i = 0; i < 100; ++i) highway.Step();  // warm-up: buffers reach their working size
  long before = static_cast<long>(bench::AllocationCount());
  long steps = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    highway.Step();
    ++steps;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long allocations = static_cast<long>(bench::AllocationCount()) - before;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
  double step = steps ? seconds / static_cast<double>(steps) : 0.0;
  if (cars == 50) g50CarStepSeconds = step;
  // Aim: 200 cars within 4.4 times the 50-car step.
  if (cars == 200 && g50CarStepSeconds > 0) state.counters["x_50_car_step"] = step / g50CarStepSeconds;
  state.counters["player_kmh"] = highway.player->speed;
  if (allocations != 0) state.SkipWithError("a warm step allocated on the heap");
}

BENCHMARK(BM_HighwayStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
