/*
 * Drives a spawned car over a test road and compares its speed, gears, path and input readouts
 * with ranges or exact values. A test first calls Spawn, which stores the car in the fixture, then
 * feeds it pedals through Drive and advances simulated time with the harness. Inputs stay in force
 * until replaced, so later steps of a test build on the speed and gear left by earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleClutch.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDifferential.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleGearbox.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleLights.h"
#include "engine/vehicle/VehicleWheel.h"
#include "scenarios/TestCar.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;
using namespace engine::vehicle;

class VehicleDrivingTest : public test::EngineTest {
 protected:
  VehicleController* Spawn(bool player = false) {
    test::MakeRoad();
    car = VehicleApi::SpawnVexa(test::CarPrefab(), {0, 0, 0}, Quaternion::identity(), player, true, true);
    return car;
  }
  void Drive(const DriverInputs& in) { car->InputComponent()->OverrideInputs(in); }
  static DriverInputs Pedals(float throttle, float brake = 0, float steer = 0) {
    DriverInputs in;
    in.throttleInput = throttle;
    in.brakeInput = brake;
    in.steerInput = steer;
    return in;
  }
  float Yaw() const { return car->transform()->eulerAngles().y; }

  VehicleController* car = nullptr;
};

TEST_F(VehicleDrivingTest, FullThrottleClimbsThroughTheGearsToATopSpeed) {
  Spawn();
  harness.StepSeconds(1);  // settle on the springs
  EXPECT_NEAR(car->transform()->position().y, 0, 0.05f);
  EXPECT_LT(car->absoluteSpeed, 1);
  Drive(Pedals(1));
  // Holds the gear at the start and then each change seen at the one-second samples. The check
  // after the loop needs the entry at index i to be i, so a skipped gear or a downshift fails it.
  std::vector<int> gears{car->currentGear};
  float last = 0, maxRpm = 0, minRpm = 1e9f;
  for (int s = 0; s < 90; ++s) {
    harness.StepSeconds(1);
    if (car->currentGear != gears.back()) gears.push_back(car->currentGear);
    maxRpm = std::max(maxRpm, car->engineRPM);
    minRpm = std::min(minRpm, car->engineRPM);
    last = car->speed;
  }
  // Every gear in turn, never back down, ending in top gear.
  for (size_t i = 0; i < gears.size(); ++i) EXPECT_EQ(gears[i], static_cast<int>(i));
  EXPECT_EQ(gears.back(), 5);
  EXPECT_GT(last, 180);
  EXPECT_LT(last, 300);
  float before = car->speed;
  harness.StepSeconds(5);
  EXPECT_NEAR(car->speed, before, 2.0f);  // settled: drag balances the drive
  EXPECT_LE(maxRpm, 7000 * 1.05f);
  EXPECT_GE(minRpm, 800);
  EXPECT_NEAR(car->speedMph, car->speed * 0.621371f, 1e-3f);
  EXPECT_EQ(car->direction, 1);
  EXPECT_FALSE(car->NGearNow);
  EXPECT_NEAR(std::fabs(car->transform()->position().x), 0, 0.5f);  // runs straight
}

TEST_F(VehicleDrivingTest, BrakesToAStandstillAndStays) {
  Spawn();
  harness.StepSeconds(0.5f);
  Drive(Pedals(1));
  harness.StepUntil([&] { return car->speed > 100; }, 3000);
  ASSERT_GT(car->speed, 100);
  Drive(Pedals(0, 1));
  float previous = car->speed;
  bool slowing = true;
  int frames = 0;
  // The frame limit ends the loop if the car never stops: 600 frames are 10 s at 60 per second.
  while (car->speed > 0.5f && frames < 600) {
    harness.Step();
    ++frames;
    slowing = slowing && car->speed <= previous + 0.5f;
    previous = car->speed;
  }
  EXPECT_TRUE(slowing);
  EXPECT_LT(frames, 360);  // under 6 s from 100 km/h
  EXPECT_GT(car->speed, -0.5f);
  // Held on the handbrake (a held brake pedal at a standstill selects reverse) the car stays put.
  DriverInputs hold;
  hold.handbrakeInput = 1;
  Drive(hold);
  float z = car->transform()->position().z;
  harness.StepSeconds(2);
  EXPECT_LT(car->absoluteSpeed, 0.5f);
  EXPECT_NEAR(car->transform()->position().z, z, 0.3f);
}

TEST_F(VehicleDrivingTest, SteeringTurnsBothWaysOnAnArcThatWidensWithSpeed) {
  struct Run {
    float steer, targetKmh, radius, yawRate;
  };
  Run runs[] = {{0.5f, 25, 0, 0}, {-0.5f, 25, 0, 0}, {0.5f, 70, 0, 0}};
  for (Run& r : runs) {
    Restart();
    Spawn();
    harness.StepSeconds(0.5f);
    Drive(Pedals(1));
    harness.StepUntil([&] { return car->speed > r.targetKmh; }, 3000);
    // Hold the speed roughly with part throttle while steering.
    float yaw0 = Yaw();
    float turned = 0;
    for (int i = 0; i < 120; ++i) {
      float throttle = car->speed < r.targetKmh ? 0.6f : 0.0f;
      Drive(Pedals(throttle, 0, r.steer));
      harness.Step();
      float yaw = Yaw();
      float d = yaw - yaw0;
      // Brings the step into -180 to 180, so that passing 0 degrees doesn't count as a near full
      // turn: from 359 to 1 degrees d is -358, which becomes 2.
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      turned += d;
      yaw0 = yaw;
    }
    float seconds = 2.0f;
    r.yawRate = turned / seconds;  // degrees per second
    float v = car->absoluteSpeed / 3.6f;
    // Radius is speed in m/s over turn rate in radians per second: 25 km/h is 6.94 m/s, and at 30
    // degrees per second (0.524 rad/s) that gives 13.3 m.
    r.radius = v / (std::fabs(r.yawRate) * 3.14159265f / 180.0f);
  }
  EXPECT_GT(runs[0].yawRate, 5);   // right
  EXPECT_LT(runs[1].yawRate, -5);  // left
  EXPECT_NEAR(runs[0].radius, runs[1].radius, 0.1f * runs[0].radius);
  // At low speed the arc follows the steering geometry: wheelbase / tan(steer angle).
  float lock = 0.5f * (40 + (12 - 40) * std::clamp(25.0f / 140.0f, 0.0f, 1.0f));
  // At 25 km/h the full lock has dropped from 40 to 35 degrees, so half steer is 17.5 degrees and
  // the arc 2.6 / 0.315, about 8.2 m. The measured radius may lie between 6.6 and 13.2 m.
  float geometric = 2.6f / std::tan(lock * 3.14159265f / 180.0f);
  EXPECT_GT(runs[0].radius, 0.8f * geometric);
  EXPECT_LT(runs[0].radius, 1.6f * geometric);
  // By the same formula 70 km/h gives 13 degrees and about 11.3 m, 1.37 times the slow arc, so a
  // factor of 1.5 asks for more widening than the reduced lock explains.
  EXPECT_GT(runs[2].radius, 1.5f * runs[0].radius);
}

TEST_F(VehicleDrivingTest, SameInputsGiveTheSameTrajectory) {
  auto run = [&] {
    Restart();
    Spawn();
    std::vector<Vector3> path;
    for (int i = 0; i < 600; ++i) {
      float t = static_cast<float>(i) / 60.0f;
      // Full throttle for 6 s, 2 s of coasting, then 70 % brake up to the end at 10 s, with the
      // steering swinging throughout.
      Drive(Pedals(t < 6 ? 1.0f : 0.0f, t >= 8 ? 0.7f : 0.0f, std::sin(t)));
      harness.Step();
      if (i % 30 == 0) path.push_back(car->transform()->position());
    }
    return path;
  };
  std::vector<Vector3> first = run(), second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "sample " << i;
  // Two cars that never moved would match as well; this rules that out.
  EXPECT_GT(first.back().magnitude(), 50);
}

TEST_F(VehicleDrivingTest, AutomaticReverseAndManualShifts) {
  Spawn();
  harness.StepSeconds(0.5f);
  Drive(Pedals(0, 1));
  harness.StepSeconds(1.5f);
  EXPECT_TRUE(car->reversingNow);
  EXPECT_EQ(car->direction, -1);
  EXPECT_LT(car->speed, -2);
  EXPECT_TRUE(car->Lights()->reverseLights);
  // Switched off before the manual shifts, so the automatic can't choose another gear.
  car->Gearbox()->automaticGear = false;
  car->Gearbox()->ShiftUp();
  EXPECT_EQ(car->Gearbox()->gearState, VehicleGearbox::GearState::InForwardGear);
  EXPECT_EQ(car->Gearbox()->currentGear, 0);
  // The new gear is set at once while the shift itself is still running.
  EXPECT_TRUE(car->Gearbox()->shiftingNow);
  car->Gearbox()->ShiftToNeutral();
  harness.StepSeconds(0.1f);
  EXPECT_TRUE(car->NGearNow);
}

// A remote copy gets the owner's processed inputs and gearbox state as they are.
TEST_F(VehicleDrivingTest, RemoteCopyInReverseUsesReceivedInputsAndShiftFlag) {
  Spawn();
  harness.StepSeconds(0.5f);
  car->externalControl = true;
  car->InputComponent()->overridePlayerInputs = true;
  VehicleGearbox* box = car->Gearbox();
  box->OverrideGear(0, true, false);
  // Raised by hand in place of a real shift. Under external control the gearbox has to leave the
  // flag as it is, and while it is up the clutch stays open.
  box->shiftingNow = true;
  Drive(Pedals(0.1f));
  harness.StepSeconds(0.2f);
  EXPECT_TRUE(box->shiftingNow);
  EXPECT_EQ(car->Clutch()->clutchEngagement, 0);
  box->shiftingNow = false;
  Drive(Pedals(1));
  harness.StepSeconds(2);
  EXPECT_FALSE(box->shiftingNow);
  // Pedals pass through unswapped: throttle in reverse remains throttle and drives the car
  // backwards, unlike the automatic case, where the brake pedal does so.
  EXPECT_EQ(car->throttleInput_V, 1);
  EXPECT_EQ(car->brakeInput_V, 0);
  EXPECT_TRUE(car->reversingNow);
  EXPECT_LT(car->speed, -3);
}

TEST_F(VehicleDrivingTest, PlayerCarFollowsThePlayerUnlessOverridden) {
  Spawn(true);
  harness.StepSeconds(0.5f);
  DriverInputs player = Pedals(1);
  VehicleInputManager::SetPlayerInputs(player);
  car->InputComponent()->OverrideInputs(Pedals(0, 1));
  harness.StepSeconds(1);
  EXPECT_GT(car->speed, 5);  // the player's throttle wins
  car->InputComponent()->overridePlayerInputs = true;
  harness.StepSeconds(3);
  // An upper bound alone, since a brake held past standstill may select reverse and make the speed
  // negative.
  EXPECT_LT(car->speed, 1);
  // Without control nothing moves the car.
  car->InputComponent()->overridePlayerInputs = false;
  VehicleApi::SetControl(car, false);
  harness.StepSeconds(1);
  // The player's full throttle set above has not been withdrawn, so the zero comes from the lost
  // control.
  EXPECT_EQ(car->throttleInput_V, 0);
}

}  // namespace
