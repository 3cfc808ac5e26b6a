#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <memory>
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

// The machine is shared: ratios come from the thread's own processor time, which others' load
// barely touches.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

// The same highway in Bullet: the road, the traffic boxes that may only slide and turn about y, the
// player as a box at its top speed on the shoulder. Each step writes the same velocities, scans the
// same boxes ahead (broad-phase box tests, which is what an overlap of these upright boxes comes to)
// and steps once with as many solver iterations as ours.
struct BulletHighway {
  static constexpr int kRoad = 1, kTraffic = 2, kPlayer = 4;

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape roadShape{btVector3(10, 0.5f, 200000)};
  btBoxShape carShape{btVector3(0.9f, 0.75f, 2.25f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* player = nullptr;
  std::vector<btRigidBody*> traffic;

  struct Scan : btBroadphaseAabbCallback {
    int found = 0;
    bool process(const btBroadphaseProxy* proxy) override {
      if (proxy->m_collisionFilterGroup & (kTraffic | kPlayer)) ++found;
      return found < 20;
    }
  };

  explicit BulletHighway(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 8;
    Add(0, roadShape, {0, -0.5f, 199500}, kRoad);
    player = Add(1500, carShape, {8, 0.75f, 0}, kPlayer);
    const float lanes[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
    for (int i = 0; i < count; ++i)
      traffic.push_back(Add(1500, carShape, {lanes[i % 4], 0.75f, 30.0f + 20.0f * static_cast<float>(i / 4)}, kTraffic));
  }
  ~BulletHighway() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  btRigidBody* Add(float mass, btBoxShape& shape, const btVector3& at, int group) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = 0.6f;
    auto body = std::make_unique<btRigidBody>(info);
    if (mass > 0) {
      body->setLinearFactor(btVector3(1, 0, 1));
      body->setAngularFactor(btVector3(0, 1, 0));
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get(), group, kRoad | kTraffic | kPlayer);
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  void Step() {
    player->setLinearVelocity(btVector3(0, 0, 62.5f));
    ScanAhead(player->getWorldTransform().getOrigin());
    for (btRigidBody* body : traffic) {
      body->setLinearVelocity(btVector3(0, 0, 25));
      ScanAhead(body->getWorldTransform().getOrigin());
    }
    world.stepSimulation(0.02f, 0);
  }
  void ScanAhead(const btVector3& p) {
    Scan scan;
    btVector3 centre(p.x(), p.y(), p.z() + 30), half(1.1f, 0.75f, 30);
    broadphase.aabbTest(centre - half, centre + half, scan);
    benchmark::DoNotOptimize(scan.found);
  }
};

// This run's Bullet step per car count, so ours can be reported against it.
double gBulletStepSeconds[2] = {0, 0};

void BM_BulletHighwayStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  BulletHighway highway(cars);
  for (int i = 0; i < 100; ++i) highway.Step();
  long steps = 0;
  double start = ThreadSeconds();
  for (auto _ : state) {
    highway.Step();
    ++steps;
  }
  double seconds = ThreadSeconds() - start;
  gBulletStepSeconds[cars == 200] = steps ? seconds / static_cast<double>(steps) : 0.0;
  state.counters["thread_us_per_step"] = gBulletStepSeconds[cars == 200] * 1e6;
  // The traffic must have driven: a box left behind means the scene is not the one we compare with.
  float z = highway.traffic.front()->getWorldTransform().getOrigin().z();
  if (!(z > 30.0f + 25.0f * 0.02f * 100)) state.SkipWithError("the Bullet traffic did not drive");
}

BENCHMARK(BM_BulletHighwayStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// The 50-car step of this run, so the 200-car step can be reported against it.
double g50CarStepSeconds = 0;

void BM_HighwayStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  Highway highway(cars);
  for (int i = 0; i < 100; ++i) highway.Step();  // warm-up: buffers reach their working size
  long before = static_cast<long>(bench::AllocationCount());
  long steps = 0;
  double start = ThreadSeconds();
  for (auto _ : state) {
    highway.Step();
    ++steps;
  }
  double seconds = ThreadSeconds() - start;
  long allocations = static_cast<long>(bench::AllocationCount()) - before;
  state.counters["allocs_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0.0;
  double step = steps ? seconds / static_cast<double>(steps) : 0.0;
  if (cars == 50) g50CarStepSeconds = step;
  state.counters["thread_us_per_step"] = step * 1e6;
  // Aim: 200 cars within 4.4 times the 50-car step.
  if (cars == 200 && g50CarStepSeconds > 0) state.counters["x_50_car_step"] = step / g50CarStepSeconds;
  // Aim: 200 cars in 0.15 ms; below 1 is faster than Bullet on the same scene.
  if (double bullet = gBulletStepSeconds[cars == 200]; bullet > 0) state.counters["x_bullet_step"] = step / bullet;
  state.counters["player_kmh"] = highway.player->speed;
  if (allocations != 0) state.SkipWithError("a warm step allocated on the heap");
}

BENCHMARK(BM_HighwayStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
