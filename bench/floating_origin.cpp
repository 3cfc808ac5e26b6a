#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "scenarios/TestCar.h"
#include "race/LN_FixFloatingOrigin.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

namespace {

using namespace engine;

// The player car, `count` pooled traffic cars in four lanes and the main camera on a road
// reaching past both ends of the first chunk, run frame by frame through the player loop.
struct Race {
  vehicle::VehicleController* player = nullptr;
  LN_FixFloatingOrigin* origin = nullptr;
  std::vector<Rigidbody*> traffic;

  explicit Race(int count) {
    ResetAll();
    Debug::SilenceSink();
    test::MakeRoad(4000, 20);
    player = vehicle::VehicleApi::SpawnVexa(test::CarPrefab(), {8.0f, 0, 500}, Quaternion::identity(), true, true, true);
    auto* pool = GameObject::Create("Traffic")->AddComponent<LN_TrafficPooling>();
    int layer = LayerMask::NameToLayer("TrafficCar");
    const float lanes[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
    for (int i = 0; i < count; ++i) {
      auto* go = GameObject::Create("Traffic Car");
      go->SetLayer(layer);
      go->transform()->SetPosition({lanes[i % 4], 0.75f, 30.0f + 20.0f * static_cast<float>(i / 4)});
      go->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.5f});
      auto* body = go->AddComponent<Rigidbody>();
      body->SetMass(1500);
      body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX |
                           RigidbodyConstraints::FreezeRotationZ);
      traffic.push_back(body);
      auto* car = go->AddComponent<LN_TrafficCar>();
      car->SetEnabled(false);  // its own driving logic is not what this measures
      pool->_trafficCars.emplace_back(car);
    }
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<render::Camera>();
    camera->AddComponent<render::PipelineCameraData>();
    origin = GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
    Physics::SyncTransforms();
  }

  // Traffic drives at its own pace, as the traffic cars would.
  void Drive() {
    for (Rigidbody* body : traffic) body->SetVelocity({0, 0, 25});
  }

  void PlaceCar(float z) {
    Vector3 p = player->transform()->position();
    player->transform()->SetPosition({p.x, p.y, z});
    Physics::SyncTransforms();
  }
};

// Normal frames keep the car mid-chunk; shift frames put it just past an end with the cool-down
// over, alternating both ways so the traffic stays where it was.
void BM_RaceFrame(benchmark::State& state) {
  const bool shift = state.range(1) != 0;
  Race race(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) {
    race.Drive();
    PlayerLoop::RunFrame(1.0f / 60.0f);
  }
  long frames = 0;
  for (auto _ : state) {
    if (shift) {
      race.origin->lastTeleportTime = -10;
      race.PlaceCar(frames % 2 == 0 ? 1000.5f : -0.5f);
    } else {
      race.PlaceCar(frames % 2 == 0 ? 500.5f : 499.5f);
    }
    race.Drive();
    PlayerLoop::RunFrame(1.0f / 60.0f);
    ++frames;
  }
  float z = race.player->transform()->position().z;
  if (shift && !(z >= 0 && z < 1000)) state.SkipWithError("the floating origin did not shift");
}

BENCHMARK(BM_RaceFrame)->ArgNames({"cars", "shift"})->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
