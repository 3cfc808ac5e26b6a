/*
 * Checks the floating origin, which moves the car back by whole chunks of 1000 units along z when
 * it leaves the range from 0 up to 1000. Traffic and cameras have to jump by the same offset,
 * while road and scenery stay, and the run's distance is corrected for the jump. The car's own
 * components are disabled, so it moves only when a test places it and the shift is the only other
 * thing that can change its position. Shifts are limited by a cool-down in game time that already
 * applies at the start, so most tests let it pass before they place the car.
 */
#include "race/LN_FixFloatingOrigin.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClient.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/TeleportableCamera.h"
#include "support/EngineTest.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Takes the player camera's place and notes the offsets it is given without moving, so a test can
// see how often it was told to jump and by how much.
class RecordingCamera : public engine::vehicle::VehicleCamera, public TeleportableCamera {
 public:
  void SetTarget(engine::vehicle::VehicleController*) override {}
  void RemoveTarget() override {}
  void TeleportBack(const Vector3& offset, bool movePos) override {
    offsets.push_back(offset);
    EXPECT_TRUE(movePos);
  }
  std::vector<Vector3> offsets;
};

// Adds a component of the given type and disables it at once.
template <class T>
T* Still(GameObject* go) {
  // Present for lookups, but its own per-frame work stays out of these tests.
  T* component = go->AddComponent<T>();
  component->SetEnabled(false);
  return component;
}

GameObject* At(const char* name, const Vector3& position, GameObject* parent = nullptr) {
  auto* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  // The world position is set after parenting, so the coordinates given are world coordinates even
  // for a child. The trailer asked for at z 290 stands at 290, not at 290 beyond its carrier.
  go->transform()->SetPosition(position);
  return go;
}

class FloatingOriginTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }

  /// A player car under a parent, a race with its run state, and the floating origin.
  void Build() {
    registry = engine::vehicle::VehicleRegistry::GetOrCreate();
    carRoot = At("Player Cars", {0, 0, 0});
    car = Still<engine::vehicle::VehicleController>(At("Player", {1.5f, 0.3f, 10}, carRoot));
    registry->activePlayerVehicle = engine::Ref<engine::vehicle::VehicleController>(car);
    player = Still<LN_PlayerHandler>(car->gameObject());
    race = Still<LN_GamePlayHandler>(GameObject::Create("Race"));
    race->player = engine::Ref<LN_PlayerHandler>(player);
    origin = GameObject::Create("Floating Origin")->AddComponent<LN_FixFloatingOrigin>();
  }

  void PlaceCar(float z) {
    Vector3 p = car->transform()->position();
    car->transform()->SetPosition({p.x, p.y, z});
  }
  float CarZ() const { return car->transform()->position().z; }
  /// Lets the first cool-down run out: shifts are 5 s of game time apart, counted from 0.
  void PassCoolDown() { harness.StepSeconds(5.05f); }

  engine::vehicle::VehicleRegistry* registry = nullptr;
  GameObject* carRoot = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  LN_PlayerHandler* player = nullptr;
  LN_GamePlayHandler* race = nullptr;
  LN_FixFloatingOrigin* origin = nullptr;
};

TEST_F(FloatingOriginTest, ShiftsWhenTheCarLeavesTheFirstChunk) {
  struct Case {
    float z;
    float expectedZ;
    int chunks;
  } cases[] = {
      {999.99f, 999.99f, 0}, {1000, 0, 1}, {1250, 250, 1}, {0, 0, 0}, {-0.01f, 999.99f, -1},
  };
  for (const auto& c : cases) {
    Restart();
    Build();
    PassCoolDown();
    PlaceCar(c.z);
    harness.Step();
    EXPECT_FLOAT_EQ(CarZ(), c.expectedZ) << c.z;
    EXPECT_EQ(origin->ChunksTeleported(), c.chunks) << c.z;
    // The published count must be absent, not zero, when nothing shifted. The restart before each
    // case keeps an earlier case's value out of this check.
    EXPECT_EQ(engine::net::NetworkClient::LocalPlayer()->CustomProperties().GetInt("cTP"),
              c.chunks == 0 ? std::nullopt : std::optional<int32_t>(c.chunks))
        << "published only on a shift";
  }
}

TEST_F(FloatingOriginTest, ShiftsAtMostOnceEveryFiveSecondsOfGameTime) {
  PlaceCar(1200);
  harness.StepSeconds(4.9f);
  EXPECT_FLOAT_EQ(CarZ(), 1200) << "the first interval counts from the start";
  // This brings the clock to about 9.95 s, but the shift itself came as soon as 5 s had passed.
  // The next interval is therefore counted from the recorded shift time and has only a few frames
  // left.
  PassCoolDown();
  ASSERT_FLOAT_EQ(CarZ(), 200);
  const float shiftedAt = origin->lastTeleportTime;

  PlaceCar(1100);
  // The position is checked before each step, so the car must stay put throughout the interval.
  // The step that completes the 5 s also ends the loop, and the shift must have happened in that
  // same frame.
  while (engine::Time::time() - shiftedAt < 5) {
    EXPECT_FLOAT_EQ(CarZ(), 1100) << "at " << engine::Time::time();
    harness.Step();
  }
  EXPECT_FLOAT_EQ(CarZ(), 100) << "shifted in the first frame after the interval";
  EXPECT_EQ(origin->ChunksTeleported(), 2);

  // Time at a crawl stretches the interval in real time: it is game time that counts.
  engine::Time::SetTimeScale(0.5f);
  PlaceCar(-5);
  harness.StepSeconds(9.8f);
  EXPECT_FLOAT_EQ(CarZ(), -5);
  harness.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(CarZ(), 995);
  EXPECT_EQ(origin->ChunksTeleported(), 1);
}

TEST_F(FloatingOriginTest, CarTrafficAndCamerasMoveWhileRoadAndSceneryStay) {
  auto* pool = GameObject::Create("Traffic")->AddComponent<LN_TrafficPooling>();
  GameObject* lane = At("Lane", {0, 0, 0});
  std::vector<GameObject*> traffic;
  for (float z : {300.0f, 1400.0f, -200.0f}) {
    GameObject* go = At("Traffic Car", {3.5f, 0.2f, z}, lane);
    pool->_trafficCars.emplace_back(Still<LN_TrafficCar>(go));
    traffic.push_back(go);
  }
  // A pooled car carried by another (a trailer) still moves once.
  GameObject* trailer = At("Trailer", {3.5f, 0.2f, 290}, traffic[0]);
  // The trailer is put at the front of the pool, so it is met before the car that carries it.
  // Being moved both by itself and with its carrier would take it to -1710 instead of -710.
  pool->_trafficCars.emplace(pool->_trafficCars.begin(), Still<LN_TrafficCar>(trailer));
  auto* camera = Still<RecordingCamera>(At("Player Camera", {1.5f, 2, 4}));
  registry->activePlayerCamera = engine::Ref<engine::vehicle::VehicleCamera>(camera);
  GameObject* mainCamera = At("Main Camera", {1.5f, 2.5f, 3});
  mainCamera->SetTag("MainCamera");
  mainCamera->AddComponent<engine::render::Camera>();
  auto* history = mainCamera->AddComponent<engine::render::PipelineCameraData>();
  GameObject* road = At("Road", {0, 0, 500});
  GameObject* tree = At("Tree", {20, 0, 1010});
  player->distance = 3.5f;

  PassCoolDown();
  PlaceCar(1001);
  harness.Step();

  EXPECT_EQ(car->transform()->position(), Vector3(1.5f, 0.3f, 1));
  EXPECT_EQ(car->transform()->parent(), carRoot->transform()) << "back under its own parent";
  // Traffic gets the car's offset of -1000 whatever its own z is, so the gaps between vehicles
  // stay the same: 300, 1400 and -200 become -700, 400 and -1200.
  const float trafficZ[] = {-700, 400, -1200};
  for (size_t i = 0; i < traffic.size(); ++i) {
    EXPECT_EQ(traffic[i]->transform()->position(), Vector3(3.5f, 0.2f, trafficZ[i]));
    EXPECT_EQ(traffic[i]->transform()->parent(), lane->transform());
  }
  EXPECT_EQ(trailer->transform()->position(), Vector3(3.5f, 0.2f, -710));
  // Objects are moved by way of a temporary parent, so the original hierarchy has to be restored,
  // including a trailer hanging below another moved car.
  EXPECT_EQ(trailer->transform()->parent(), traffic[0]->transform());
  EXPECT_EQ(lane->transform()->position(), Vector3::zero());
  ASSERT_EQ(camera->offsets.size(), 1u);
  EXPECT_EQ(camera->offsets[0], Vector3(0, 0, -1000));
  EXPECT_EQ(mainCamera->transform()->position(), Vector3(1.5f, 2.5f, -997));
  // After such a jump, image data kept from the previous frame no longer matches the view, so the
  // camera's history has to be marked for a reset.
  EXPECT_TRUE(history->resetHistory);
  EXPECT_EQ(road->transform()->position(), Vector3(0, 0, 500));
  EXPECT_EQ(tree->transform()->position(), Vector3(20, 0, 1010));
  // Distance is in kilometres, so a shift of 1000 units takes exactly 1 off: 3.5 becomes 2.5.
  EXPECT_FLOAT_EQ(player->distance, 2.5f) << "the jump is not counted as driven";
  // The five moved objects match the player car, three traffic cars and the trailer.
  EXPECT_EQ(origin->targetGameObjects.size(), 5u);
  EXPECT_EQ(GameObject::Find("Parent"), nullptr) << "the temporary parent is gone";
}

TEST_F(FloatingOriginTest, CrashedRunKeepsItsDistanceAcrossAShift) {
  // The crashed car rolls on past the chunk's end: its run no longer counts the jump as driven.
  for (bool crashed : {false, true}) {
    Restart();
    Build();
    player->crashed = crashed;
    player->distance = 1.5f;
    PassCoolDown();
    PlaceCar(1001);
    harness.Step();
    ASSERT_FLOAT_EQ(CarZ(), 1) << crashed;
    EXPECT_FLOAT_EQ(player->distance, crashed ? 1.5f : 0.5f) << crashed;
  }
}

TEST_F(FloatingOriginTest, WithoutTrafficOrPlayerCameraOnlyTheCarMoves) {
  GameObject* mainCamera = At("Main Camera", {0, 2, 900});
  mainCamera->SetTag("MainCamera");
  mainCamera->AddComponent<engine::render::Camera>();
  player->distance = 0.2f;
  PassCoolDown();
  PlaceCar(-3);
  harness.Step();
  EXPECT_FLOAT_EQ(CarZ(), 997);
  EXPECT_FLOAT_EQ(player->distance, -0.8f) << "a forward shift is corrected the same way";
  EXPECT_EQ(mainCamera->transform()->position(), Vector3(0, 2, 900)) << "no player camera: the main one stays";

  origin->enabledTeleport = false;
  // The cool-down is allowed to pass first, so the switch alone can be what holds the car at 1500.
  PassCoolDown();
  PlaceCar(1500);
  harness.Step();
  EXPECT_FLOAT_EQ(CarZ(), 1500) << "online the origin never shifts";
  origin->enabledTeleport = true;
  // Shifting is allowed again and the cool-down is over, which leaves the empty vehicle reference
  // as the only reason for no shift.
  registry->activePlayerVehicle = {};
  harness.Step();
  EXPECT_FLOAT_EQ(CarZ(), 1500) << "no player car, no check";
}

}  // namespace
