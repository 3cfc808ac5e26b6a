/*
 * Covers the vehicle package from spawning to the single drivetrain parts. The first test follows
 * a player car and another car through events, registry and camera until the player car is
 * destroyed; the second reads back global settings and runs the indicator timer. The third calls
 * engine, gearbox, differential and clutch directly with chosen numbers, without stepping the
 * harness, so its results follow from the arguments and overrides given there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleWheel.h"
#include "scenarios/TestCar.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::vehicle;

// Remembers the last target it was told, null after RemoveTarget, so a test can see the registry
// hand over the player car and withdraw it again.
struct Camera : VehicleCamera {
  VehicleController* target = nullptr;
  void SetTarget(VehicleController* car) override { target = car; }
  void RemoveTarget() override { target = nullptr; }
};

class VehiclePackageTest : public test::EngineTest {};

TEST_F(VehiclePackageTest, SpawnAppliesFlagsAndRegistersThePlayerCar) {
  std::vector<std::string> events;
  VehicleEvents::OnVehicleSpawned.AddHandler([&](VehicleController*) { events.push_back("spawned"); });
  VehicleEvents::OnPlayerVehicleChanged.AddHandler([&](VehicleController* c) { events.push_back(c ? "player" : "none"); });
  VehicleEvents::OnVehicleDestroyed.AddHandler([&](VehicleController*) { events.push_back("destroyed"); });
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  VehicleRegistry::GetOrCreate()->RegisterCamera(cam);

  VehicleController* other = VehicleApi::SpawnVexa(test::CarPrefab(), {5, 0, 0}, Quaternion::identity(), false, false, false);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->canControl);
  EXPECT_FALSE(other->engineRunning());
  EXPECT_FALSE(other->IsControllableByPlayer());
  VehicleController* car = VehicleApi::SpawnVexa(test::CarPrefab(), {0, 0, 0}, Quaternion::Euler(0, 90, 0), true, true, true);
  ASSERT_NE(car, nullptr);
  // A yaw of 90 degrees turns forward from +z to +x.
  EXPECT_NEAR(car->transform()->forward().x, 1, 1e-5f);
  EXPECT_TRUE(car->IsControllableByPlayer());
  EXPECT_EQ(VehicleRegistry::Instance()->activePlayerVehicle.get(), car);
  EXPECT_EQ(cam->target, car);
  EXPECT_EQ(VehicleRegistry::Instance()->allVehicles(), (std::vector<VehicleController*>{other, car}));
  // Every component reaches its car.
  EXPECT_NE(car->Engine(), nullptr);
  EXPECT_EQ(car->Wheels().size(), 4u);
  EXPECT_EQ(car->Wheels()[0]->CarController(), car);

  // The static call goes to the active player car; the other car keeps its automatic.
  VehicleInputManager::ToggleGear(false);
  EXPECT_FALSE(car->Gearbox()->automaticGear);
  EXPECT_TRUE(other->Gearbox()->automaticGear);

  Object::DestroyImmediate(car->gameObject());
  EXPECT_EQ(VehicleRegistry::Instance()->allVehicles(), (std::vector<VehicleController*>{other}));
  EXPECT_EQ(cam->target, nullptr);
  // Order matters: a spawn is reported before the car becomes the player's, and on destruction the
  // player car is cleared first, so handlers hear the null before the destroyed event.
  EXPECT_EQ(events, (std::vector<std::string>{"spawned", "spawned", "player", "none", "destroyed"}));
}

TEST_F(VehiclePackageTest, SettingsAndLightsTimer) {
  VehicleApi::SetBehavior(2);
  VehicleApi::SetMobileController(MobileController::Joystick);
  EXPECT_EQ(VehicleApi::behavior(), 2);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::Joystick);
  VehicleController* car = VehicleApi::SpawnVexa(test::CarPrefab(), {0, 0, 0}, Quaternion::identity(), false, true, true);
  VehicleLights* lights = car->Lights();
  lights->indicatorsLeft = true;
  harness.StepSeconds(0.75f);
  EXPECT_NEAR(lights->indicatorTimer, 0.75f, 0.02f);
  harness.StepSeconds(0.5f);
  // 1.25 s in total leaves 0.25, since the timer starts over after one second.
  EXPECT_NEAR(lights->indicatorTimer, 0.25f, 0.03f);
  lights->indicatorsLeft = false;
  harness.Step();
  EXPECT_EQ(lights->indicatorTimer, 0);
  int wipers = 0;
  VehicleInputManager::OnPressedWipers.AddHandler([&] { ++wipers; });
  VehicleInputManager::PressWipers();
  EXPECT_EQ(wipers, 1);
}

TEST_F(VehiclePackageTest, EngineTorqueCurveAndOverrides) {
  VehicleController* car = VehicleApi::SpawnVexa(test::CarPrefab(), {0, 0, 0}, Quaternion::identity(), false, true, true);
  VehicleEngine* e = car->Engine();
  EXPECT_NEAR(e->TorqueAt(e->peakRPM), e->maximumTorqueAsNM, 1e-3f);
  EXPECT_LT(e->TorqueAt(e->minEngineRPM), e->TorqueAt(e->peakRPM));
  EXPECT_LT(e->TorqueAt(e->maxEngineRPM), e->TorqueAt(e->peakRPM));
  e->useTorqueCurve = true;
  e->torqueCurve = {{1000, 100}, {3000, 300}, {6000, 200}};
  // 2000 lies halfway between the keys at 1000 and 3000, so the torque is halfway between 100 and
  // 300. Past the last key, as at 9000, its 200 holds.
  EXPECT_NEAR(e->TorqueAt(2000), 200, 1e-3f);
  EXPECT_NEAR(e->TorqueAt(9000), 200, 1e-3f);
  e->OverrideRPM(4321);
  e->Step(0.02f, 0.5f, 0, 1);
  // The step leaves an overridden value untouched.
  EXPECT_EQ(e->engineRPM, 4321);
  VehicleGearbox* box = car->Gearbox();
  box->OverrideGear(3, false, false);
  box->Step(0.02f, 0, 9000, 7000, 1, 0);
  EXPECT_EQ(box->currentGear, 3);
  EXPECT_NEAR(box->CurrentRatio(), 1.15f, 1e-6f);
  VehicleDifferential* diff = car->Differential();
  float l = 0, r = 0;
  diff->Split(100, l, r);
  EXPECT_EQ(l, 50);
  diff->OverrideOutputs(10, 30);
  diff->Split(100, l, r);
  // The overridden outputs replace the split: 10 + 30 is 40 although 100 was passed in.
  EXPECT_EQ(l + r, 40);
  VehicleClutch* clutch = car->Clutch();
  EXPECT_EQ(clutch->Step(0, true, true), 0);
  clutch->OverrideInput(0.25f);
  // The override is how far the clutch is pressed, the result how far it grips: 1 - 0.25 = 0.75.
  EXPECT_EQ(clutch->Step(0, false, true), 0.75f);
}

}  // namespace
