/*
 * Drives a simulated car with the headless driver for a set stretch of game time and checks where
 * it ends up. Most tests build the drive scene, may put a box in the car's way, hand car and lane
 * width to the driver, and let the fixture alternate driver updates with harness steps. The checks
 * read the car's position and speed and the driver's lane and braking state, so steering and
 * pedals are judged by their effect. Phone devices also need a canvas with the touch controls and
 * a chosen scheme before the driver is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DriveTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/vehicle/VehicleController.h"
#include "input/Kinemo_MobileInputs.h"
#include "scenarios/HeadlessDriver.h"
#include "settings/MobileControllerSwitch.h"
#include "support/EngineTest.h"
#include "TouchControls.h"

namespace {

class HeadlessDriverTest : public test::EngineTest {
 protected:
  // Runs the driver for the given game time.
  void Drive(HeadlessDriver& driver, float seconds) {
    // Counted from the current clock, so successive calls follow on from each other, and zero or
    // negative seconds run no frame.
    float end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      // The driver goes first, so that the step after it can act on this frame's input.
      driver.Update();
      harness.Step();
    }
  }
  // The box stands from y 0 to 2 and reaches one unit either side of `z`: placed at 90, its near
  // face is at 89.
  static void Block(float x, float z, float width) {
    auto* box = engine::GameObject::Create("Block");
    box->transform()->SetPosition({x, 1, z});
    box->AddComponent<engine::BoxCollider>()->SetSize({width, 2, 2});
  }
};

TEST_F(HeadlessDriverTest, PlaysItsScheduleOfPresses) {
  HeadlessDriver driver(HeadlessDriver::Device::Gamepad);
  driver.Hold("rightTrigger", 0.5f, 0.5f, 1.0f);
  auto* trigger = driver.inputDevice()->TryGetChildControl("rightTrigger");
  // The samples lie around the press: 0 at 0.4 s, held at 0.5 at 1.4 s, released by 2.0 s.
  struct Case {
    float until, value;
  } cases[] = {{0.4f, 0}, {1.4f, 0.5f}, {2.0f, 0}};
  for (const Case& c : cases) {
    // `until` is a time on the clock, not a duration; subtracting the current time keeps a frame's
    // overshoot from adding up over the cases.
    Drive(driver, c.until - engine::Time::time());
    EXPECT_FLOAT_EQ(trigger->ReadValue(), c.value) << c.until;
  }
}

TEST_F(HeadlessDriverTest, DrivesUpTheRoadInItsLaneWithEitherDevice) {
  for (auto device : {HeadlessDriver::Device::Keyboard, HeadlessDriver::Device::Gamepad}) {
    Restart();
    auto* car = DriveTestScene::Build();
    HeadlessDriver driver(device);
    driver.Drive(car, DriveTestScene::LaneWidth);
    Drive(driver, 10);
    EXPECT_GT(car->absoluteSpeed, 80) << static_cast<int>(device);
    EXPECT_LT(std::fabs(car->transform()->position().x), 0.75f) << static_cast<int>(device);
  }
}

TEST_F(HeadlessDriverTest, ChangesLaneRoundACarAhead) {
  auto* car = DriveTestScene::Build();
  Block(0, 90, 2);
  HeadlessDriver driver;
  driver.Drive(car, DriveTestScene::LaneWidth);
  Drive(driver, 14);
  EXPECT_NE(driver.lane(), 0);
  EXPECT_GT(car->transform()->position().z, 120) << "went past it";
  // Either side will do, so the sign is dropped; half to one and a half lane widths is the band of
  // a lane beside the middle one.
  float across = std::fabs(car->transform()->position().x);
  EXPECT_GT(across, DriveTestScene::LaneWidth / 2) << "in the next lane";
  EXPECT_LT(across, DriveTestScene::LaneWidth * 1.5f) << "and still on the road";
}

// On a phone the driver has only what the race screen shows: the pedals and the scheme's steering.
TEST_F(HeadlessDriverTest, ChangesLaneRoundACarAheadOnEveryPhoneScheme) {
  using engine::vehicle::MobileController;
  struct Case {
    HeadlessDriver::Device device;
    MobileController scheme;
  } cases[] = {{HeadlessDriver::Device::Touch, MobileController::TouchScreen},
               {HeadlessDriver::Device::Tilt, MobileController::Gyro},
               {HeadlessDriver::Device::Wheel, MobileController::SteeringWheel},
               {HeadlessDriver::Device::Joystick, MobileController::Joystick}};
  for (const Case& c : cases) {
    Restart();
    auto* car = DriveTestScene::Build();
    Block(0, 90, 2);
    auto* canvas = engine::GameObject::Create("Race Canvas");
    canvas->AddComponent<engine::Canvas>();
    BuildTouchControls(canvas);
    MobileControllerSwitch::Use(c.scheme);
    HeadlessDriver driver(c.device);
    driver.Drive(car, DriveTestScene::LaneWidth);
    Drive(driver, 14);
    const int device = static_cast<int>(c.device);
    EXPECT_GT(car->transform()->position().z, 120) << device << ": went past it";
    float across = std::fabs(car->transform()->position().x);
    EXPECT_GT(across, DriveTestScene::LaneWidth / 2) << device << ": in the next lane";
    EXPECT_LT(across, DriveTestScene::LaneWidth * 1.5f) << device << ": and still on the road";
  }
}

// The wrong scheme leaves the driver without its steering control: it keeps the pedals only.
TEST_F(HeadlessDriverTest, CannotSteerWithAControlTheSchemeHides) {
  auto* car = DriveTestScene::Build();
  Block(0, 90, 2);
  auto* canvas = engine::GameObject::Create("Race Canvas");
  canvas->AddComponent<engine::Canvas>();
  BuildTouchControls(canvas);
  MobileControllerSwitch::Use(engine::vehicle::MobileController::TouchScreen);
  HeadlessDriver driver(HeadlessDriver::Device::Wheel);
  driver.Drive(car, DriveTestScene::LaneWidth);
  Drive(driver, 14);
  // The two bounds on z together show that the pedals work: past 40 the car has driven off, and
  // below 90 it has not gone through or round the box.
  EXPECT_GT(car->transform()->position().z, 40) << "the throttle is on screen";
  EXPECT_LT(car->transform()->position().z, 90) << "stopped behind the car ahead";
  EXPECT_LT(std::fabs(car->transform()->position().x), 0.3f) << "the wheel is not on screen";
}

TEST_F(HeadlessDriverTest, RammingHoldsItsLaneAndThrottleIntoACarAhead) {
  auto* car = DriveTestScene::Build();
  Block(0, 90, 2);
  HeadlessDriver driver;
  driver.SetRamming(true);
  driver.Drive(car, DriveTestScene::LaneWidth);
  Drive(driver, 14);
  EXPECT_EQ(driver.lane(), 0);
  EXPECT_FALSE(driver.braking());
  EXPECT_LT(std::fabs(car->transform()->position().x), DriveTestScene::LaneWidth / 2) << "still in its lane";
  // The position is one point of the car, so the bound stays short of the box's near face at 89.
  EXPECT_GT(car->transform()->position().z, 80) << "up to the car ahead";
}

TEST_F(HeadlessDriverTest, BrakesWhenEveryLaneIsBlocked) {
  auto* car = DriveTestScene::Build();
  // Three lanes plus 2 reaches one unit beyond the outer edge of each side lane, which leaves no
  // lane to change to.
  Block(0, 90, 3 * DriveTestScene::LaneWidth + 2);
  HeadlessDriver driver;
  driver.Drive(car, DriveTestScene::LaneWidth);
  Drive(driver, 20);
  EXPECT_TRUE(driver.braking());
  EXPECT_LT(car->absoluteSpeed, 2);
  // Comes to 86.8: the box's centre at 90, less 1 for half its depth, less a further 2.2.
  EXPECT_LT(car->transform()->position().z, 90 - 1 - 2.2f) << "stopped short of the wall";
}

}  // namespace
