/*
 * Runs the touch driving controls in 0.1 s frames and checks the steering, pedal and NOS inputs
 * they give and which controls are visible. Scheme writes the steering scheme to the settings and
 * steps one frame, in which Kinemo_MobileInputs reads its controls and updates their visibility.
 * Most tests set the controls' values directly. The last two change the device in use, first
 * through InputDeviceTracker and then with fake devices, because a pad or keyboard hides the
 * controls and Touch brings them back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/InputSystem.h"
#include "engine/vehicle/VehicleAddons.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystemUIInputModule.h"
#include "engine/input/Touchscreen.h"
#include "input/InputDeviceTracker.h"
#include "input/Kinemo_MobileInputs.h"
#include "input/UiInputModuleBootstrap.h"
#include "input/VehicleInputManager.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_Settings.h"

namespace {

using engine::vehicle::MobileController;
using GameInput::InputDeviceKind;
using GameInput::InputDeviceTracker;

template <class T>
T* Control(engine::GameObject* canvas, const char* name) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetParent(canvas->transform(), false);
  return go->AddComponent<T>();
}

// The touch canvas with every control, frames of 0.1 s and a flat steering curve (sharpness 0.1).
class Kinemo_MobileInputsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The expected ramp values depend on this frame length.
    harness.SetDelta(0.1f);
    settings = Kinemo_Settings::Instance();
    settings->SelectedBehaviorType()->steeringCurve = {{0, 10}};
    settings->transmissionType = TransmissionType::Automatic;
    using namespace engine::vehicle;
    auto* canvas = engine::GameObject::Create("MobileCanvas");
    touch = canvas->AddComponent<Kinemo_MobileInputs>();
    touch->mobileCanvas = canvas;
    touch->throttle = Control<VehicleTouchButton>(canvas, "Throttle");
    touch->brake = Control<VehicleTouchButton>(canvas, "Brake");
    touch->left = Control<VehicleTouchButton>(canvas, "Left");
    touch->right = Control<VehicleTouchButton>(canvas, "Right");
    touch->ebrake = Control<VehicleTouchButton>(canvas, "Handbrake");
    touch->nos = Control<VehicleTouchButton>(canvas, "NOS");
    touch->steeringWheel = Control<VehicleSteeringWheelControl>(canvas, "Wheel");
    touch->joystick = Control<VehicleJoystickControl>(canvas, "Joystick");
    touch->sequentalTransmission = Control<VehicleTouchButton>(canvas, "Shifter")->gameObject();
  }
  // The change shows only after a frame, so this steps one; controls already set are read in that
  // frame too.
  void Scheme(MobileController scheme) {
    settings->mobileController = scheme;
    harness.Step();
  }

  Kinemo_Settings* settings = nullptr;
  Kinemo_MobileInputs* touch = nullptr;
};

TEST_F(Kinemo_MobileInputsTest, EachSchemeShowsItsSteeringControls) {
  struct Case {
    MobileController scheme;
    bool wheel, joystick, buttons;
  } cases[] = {
      {MobileController::TouchScreen, false, false, true},
      {MobileController::Gyro, false, false, false},
      {MobileController::SteeringWheel, true, false, false},
      {MobileController::Joystick, false, true, false},
  };
  // The throttle stays visible in every scheme; only the steering controls change.
  for (const Case& c : cases) {
    Scheme(c.scheme);
    EXPECT_EQ(touch->steeringWheel->gameObject()->activeSelf(), c.wheel);
    EXPECT_EQ(touch->joystick->gameObject()->activeSelf(), c.joystick);
    EXPECT_EQ(touch->left->gameObject()->activeSelf(), c.buttons);
    EXPECT_EQ(touch->right->gameObject()->activeSelf(), c.buttons);
    EXPECT_TRUE(touch->throttle->gameObject()->activeSelf());
  }
  EXPECT_FALSE(touch->sequentalTransmission->activeSelf()) << "automatic gearbox";
  // The shifter follows the gearbox setting, not the steering scheme.
  settings->transmissionType = TransmissionType::Manual;
  harness.Step();
  EXPECT_TRUE(touch->sequentalTransmission->activeSelf());
}

TEST_F(Kinemo_MobileInputsTest, SteeringButtonsRampUpAndReturn) {
  Scheme(MobileController::TouchScreen);
  touch->right->SetPressed(true);
  harness.StepFrames(2);
  // Two frames of 0.1 s bring the steer to 0.12, or 0.6 a second.
  EXPECT_NEAR(touch->steerInput, 0.12f, 1e-6);
  touch->left->SetPressed(true);  // both: back to 0 at the gravity rate
  harness.Step();
  // One frame takes off 0.09, or 0.9 a second. The next would go from 0.03 to -0.06, but the
  // return stops at 0.
  EXPECT_NEAR(touch->steerInput, 0.03f, 1e-6);
  harness.Step();
  EXPECT_FLOAT_EQ(touch->steerInput, 0);
}

// The wheel is raised to 1 / (0.85 x sensitivity) with its sign kept, so -1 stays -1. The joystick
// passes straight through and is cut at 1, as 1.5 shows. Tilt is multiplied by the gyro
// sensitivity and then cut: 0.2 x 2.5 = 0.5, while -0.9 x 2.5 = -2.25 becomes -1.
TEST_F(Kinemo_MobileInputsTest, WheelJoystickAndTiltMapToTheSteerAtTheirEdges) {
  struct Case {
    MobileController scheme;
    float wheel, joystick, tiltX, sensitivity, steer;
  } cases[] = {
      {MobileController::SteeringWheel, 0.5f, 0, 0, 1, 0.44253f},  // 0.5^(1/0.85)
      {MobileController::SteeringWheel, -1, 0, 0, 1, -1},
      {MobileController::SteeringWheel, 0.5f, 0, 0, 2, 0.66522f},  // 0.5^(1/1.7)
      {MobileController::Joystick, 0, -0.3f, 0, 1, -0.3f},
      {MobileController::Joystick, 0, 1.5f, 0, 1, 1},
      {MobileController::Gyro, 0, 0, 0.2f, 1, 0.5f},  // x 2.5
      {MobileController::Gyro, 0, 0, -0.9f, 1, -1},
  };
  auto* accelerometer = engine::input::InputSystem::AddDevice<engine::input::Accelerometer>();
  for (const Case& c : cases) {
    // A static member, so each case sets it; otherwise it would inherit the value of the case
    // before.
    Kinemo_Settings::BehaviorType::sensitivityMultiplier = c.sensitivity;
    settings->gyroSensitivity = 2.5f;
    touch->steeringWheel->input = c.wheel;
    touch->joystick->inputHorizontal = c.joystick;
    accelerometer->SetAcceleration({c.tiltX, 0, 0});
    // Two frames: without steering buttons the steer must not build up from frame to frame.
    Scheme(c.scheme);
    harness.Step();
    EXPECT_NEAR(touch->steerInput, c.steer, 1e-4) << static_cast<int>(c.scheme) << " " << c.wheel << " " << c.joystick;
  }
  EXPECT_TRUE(accelerometer->enabled()) << "tilt steering switches the sensor on";
}

TEST_F(Kinemo_MobileInputsTest, WithoutSteeringButtonsTheSteerDoesNotStick) {
  // Destroyed at once, so the buttons are already gone in the first frame that Scheme steps.
  engine::Object::DestroyImmediate(touch->left->gameObject());
  engine::Object::DestroyImmediate(touch->right->gameObject());
  touch->joystick->inputHorizontal = 0.5f;
  Scheme(MobileController::Joystick);
  harness.StepFrames(3);
  // After four frames the steer still equals the stick: it neither adds up nor ramps. Back at 0,
  // the stick takes the steer with it in a single frame.
  EXPECT_FLOAT_EQ(touch->steerInput, 0.5f);
  touch->joystick->inputHorizontal = 0;
  harness.Step();
  EXPECT_FLOAT_EQ(touch->steerInput, 0);
}

TEST_F(Kinemo_MobileInputsTest, PedalsAndNosWithNosAddedToTheThrottle) {
  Scheme(MobileController::TouchScreen);
  touch->throttle->Value = 0.7f;
  touch->brake->Value = 0.4f;
  touch->ebrake->Value = 1;
  touch->nos->Value = 0.6f;
  harness.Step();
  // 0.7 from the pedal plus 0.6 from NOS is 1.3, cut to 1. The other inputs keep their own values,
  // NOS included.
  EXPECT_FLOAT_EQ(touch->throttleInput, 1);
  EXPECT_FLOAT_EQ(touch->brakeInput, 0.4f);
  EXPECT_FLOAT_EQ(touch->ebrakeInput, 1);
  EXPECT_FLOAT_EQ(touch->nosInput, 0.6f);

  // The NOS button shows only for a player car with a NOS add-on.
  auto* registry = engine::vehicle::VehicleRegistry::GetOrCreate();
  auto* car = engine::GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
  registry->activePlayerVehicle = car;
  // The player's car has no add-ons yet, so the button goes away.
  harness.Step();
  EXPECT_FALSE(touch->nos->gameObject()->activeSelf());
  auto* addons = car->gameObject()->AddComponent<engine::vehicle::VehicleAddons>();
  // The add-ons must point at the NOS component; the button is looked for only after both are in
  // place.
  addons->nos = car->gameObject()->AddComponent<engine::vehicle::VehicleNos>();
  harness.Step();
  EXPECT_TRUE(touch->nos->gameObject()->activeSelf());
}

TEST_F(Kinemo_MobileInputsTest, KeyboardOrPadHidesTheControlsAndTouchBringsBackOnlyThoseShown) {
  Scheme(MobileController::TouchScreen);
  // Throttle and steering are held down when the pad takes over, so the zeros below show that
  // hiding also clears input in progress.
  touch->throttle->SetPressed(true);
  touch->right->SetPressed(true);
  harness.Step();
  ASSERT_GT(touch->steerInput, 0);
  InputDeviceTracker::Set(InputDeviceKind::Gamepad);
  harness.Step();
  EXPECT_TRUE(touch->drivingControlsHidden);
  EXPECT_FALSE(touch->throttle->gameObject()->activeSelf());
  EXPECT_FALSE(touch->left->gameObject()->activeSelf());
  EXPECT_EQ(touch->throttleInput + touch->steerInput + touch->brakeInput + touch->ebrakeInput + touch->nosInput, 0);
  // The component sits on this canvas. Were the canvas switched off, the component would stop
  // updating and could not bring the controls back.
  EXPECT_TRUE(touch->mobileCanvas->activeSelf());

  InputDeviceTracker::Set(InputDeviceKind::Touch);
  harness.Step();
  EXPECT_FALSE(touch->drivingControlsHidden);
  EXPECT_TRUE(touch->throttle->gameObject()->activeSelf());
  EXPECT_TRUE(touch->left->gameObject()->activeSelf());
  // The wheel was hidden by the scheme and the shifter by the automatic gearbox, so the return of
  // Touch must not show them.
  EXPECT_FALSE(touch->steeringWheel->gameObject()->activeSelf()) << "hidden before, stays hidden";
  EXPECT_FALSE(touch->sequentalTransmission->activeSelf());
}

TEST_F(Kinemo_MobileInputsTest, AStickPastTheDeadZoneHidesThemAndATouchOnTheScreenBringsThemBack) {
  using engine::input::InputSystem;
  // Sets up the whole path from device to tracker: reporting is subscribed, the UI module gets the
  // game's actions through Apply, which needs the module to exist, and the vehicle input manager
  // is brought up before any device is used.
  GameInput::UiInputModuleBootstrap::SubscribeDeviceReporting();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::input::InputSystemUIInputModule>();
  GameInput::UiInputModuleBootstrap::Apply();
  VehicleInputManager::Instance();
  auto* pad = InputSystem::AddDevice<engine::input::Gamepad>();
  auto* screen = InputSystem::AddDevice<engine::input::Touchscreen>();
  Scheme(MobileController::TouchScreen);

  pad->SetControl("leftStick/x", 0.1f);  // inside the dead zone
  // Two frames leave time for the report to reach the tracker and for the controls to act on it,
  // whichever of them updates first.
  harness.StepFrames(2);
  EXPECT_FALSE(touch->drivingControlsHidden);
  pad->SetControl("leftStick/x", 0.5f);
  harness.StepFrames(2);
  EXPECT_TRUE(touch->drivingControlsHidden);
  // The stick returns to the centre together with the touch. That movement must not count as using
  // the pad, or the controls would stay hidden.
  pad->SetControl("leftStick/x", 0.0f);
  screen->SetTouch(0, true, {100, 200});
  harness.StepFrames(2);
  EXPECT_EQ(InputDeviceTracker::Current(), InputDeviceKind::Touch);
  EXPECT_FALSE(touch->drivingControlsHidden);
  EXPECT_TRUE(touch->throttle->gameObject()->activeSelf());
}

}  // namespace
