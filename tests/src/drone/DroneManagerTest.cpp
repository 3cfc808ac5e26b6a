/*
 * Checks how drone mode starts and ends and what it takes over meanwhile: the drone's pose, the
 * input mode, the record flag, the lens and the camera mode. Enable and Disable are static and act
 * on the manager that is awake, so each test prepares the rig, wakes it and then enters. Entering
 * may also fail, and then nothing may be left half switched. The focus tests go on from there and
 * press the mode buttons with different targets in the scene.
 */
#include "drone/DroneManager.h"

#include <functional>
#include <string>
#include <vector>

#include "DroneRig.h"
#include "drone/DroneManagerState.h"
#include "drone/RecordMode.h"
#include "engine/core/Debug.h"
#include "engine/input/AttitudeSensor.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/InputModeService.h"

namespace {

using Corvane::Drone::DroneManagerState;
using GameInput::InputMode;
using GameInput::InputModeService;
using Mode = Corvane::Drone::DroneManager::CameraMode;

// Adds nothing to the rig but a suite name. Waking is left to each test, since several have to
// change references or add handlers first.
class DroneManagerTest : public test::DroneTest {};

TEST_F(DroneManagerTest, EnteringPlacesTheDroneAtThePoseAndTakesTheInput) {
  Wake(false);
  int recordChanges = 0;
  // Counts record events during the entry, because the drone flag lives in RecordMode too and must
  // not look like a change of recording.
  RecordMode::OnChange.AddHandler([&] { ++recordChanges; });
  bool seenOnEvent = false;
  DroneManager::OnStateChanged.AddHandler([&](bool on) {
    seenOnEvent = on;
    EXPECT_TRUE(manager->Enabled()) << "listeners hear of it after the switch";
    EXPECT_TRUE(RecordMode::IsDroneEnabled);
  });
  const engine::Quaternion turned = engine::Quaternion::Euler(10, 200, 0);
  Enter({1, 2, 3}, turned);

  EXPECT_TRUE(seenOnEvent);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(canvasObject->activeSelf());
  EXPECT_EQ(body->transform()->position(), engine::Vector3(1, 2, 3));
  // The rigid body has a position of its own. No step has run since the entry, so both must have
  // been set directly.
  EXPECT_EQ(rb->position(), engine::Vector3(1, 2, 3));
  EXPECT_LT(engine::Quaternion::Angle(rig->transform()->rotation(), turned), 0.01f)
      << "the camera takes the start rotation at once";
  EXPECT_EQ(InputModeService::Current(), InputMode::Drone);
  EXPECT_EQ(recordChanges, 0) << "the drone flag raises no record event";
}

TEST_F(DroneManagerTest, MissingReferencesOrManagerLeaveDroneModeOff) {
  // The manager has not woken yet, so there is no instance and the call may only log an error.
  DroneManager::Enable({}, engine::Quaternion::identity());
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "[Drone] DroneManager.instance is null."));

  // Taken away before the wake, so the entry finds the reference missing. It must stop before
  // touching the body, the record flag or the input mode.
  manager->canvas = nullptr;
  Wake(false);
  Enter();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "[Drone] Missing drone / canvas / virtualCamera references."));
  EXPECT_FALSE(manager->Enabled());
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(RecordMode::IsDroneEnabled);
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
}

TEST_F(DroneManagerTest, TheButtonStartsAtTheMainCameraOrAtTheOrigin) {
  Wake(false);
  // Moved off the origin, so that ending at zero proves the entry placed it there.
  body->transform()->SetPosition({5, 5, 5});
  DroneManagerState* button = root->AddComponent<DroneManagerState>();
  button->Enable();
  EXPECT_EQ(body->transform()->position(), engine::Vector3::zero()) << "no main camera";
  EXPECT_EQ(body->transform()->rotation(), engine::Quaternion::identity());

  engine::GameObject* main = engine::GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  main->AddComponent<engine::render::Camera>();
  main->transform()->SetPositionAndRotation({0, 4, -10}, engine::Quaternion::Euler(15, 30, 0));
  // Pressed again without leaving first: an entry while the drone is on still moves it to the new
  // start pose.
  button->Enable();
  EXPECT_EQ(body->transform()->position(), engine::Vector3(0, 4, -10));
  EXPECT_LT(engine::Quaternion::Angle(rig->transform()->rotation(), engine::Quaternion::Euler(15, 30, 0)), 0.01f);
  button->Disable();
  EXPECT_FALSE(manager->Enabled());
}

TEST_F(DroneManagerTest, EnteringWhileTheCarHasControlEndsWithOneDroneEntry) {
  std::vector<std::string> events;
  DroneManager::OnStateChanged.AddHandler([&events](bool on) { events.push_back(on ? "on" : "off"); });
  DroneManager::OnCarControlChanged.AddHandler([&events](bool car) { events.push_back(car ? "car" : "drone"); });
  // Wakes with the HUD, whose reset on entry is what returns control to the drone in the last
  // step.
  Wake();
  Enter();
  manager->SetCarHasControl(true);
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving) << "the car drives, the drone camera stays";
  // Repeating the same state adds no second "car" to the events.
  manager->SetCarHasControl(true);
  // Left on purpose while the car still has control, the case in which an input entry could stay
  // behind on the stack.
  DroneManager::Disable();
  Enter();

  // After two entries and a spell of car control there is one stack entry, owned by the manager.
  ASSERT_EQ(InputModeService::stack().size(), 1u);
  EXPECT_EQ(InputModeService::stack()[0].Mode, InputMode::Drone);
  EXPECT_TRUE(InputModeService::stack()[0].Owner == InputModeService::Owner(manager));
  EXPECT_FALSE(manager->CarHasControl()) << "the HUD's reset on entry gives the drone control";
  // "off" is not followed by "drone": leaving keeps the control as it was, and the change is
  // reported only after the second "on".
  EXPECT_EQ(events, (std::vector<std::string>{"on", "car", "off", "on", "drone"}));
}

TEST_F(DroneManagerTest, LeavingResetsLookAndRollButKeepsTheFieldOfView) {
  Wake(false);
  auto* tilt = engine::GameObject::Create("Tilt Slider")->AddComponent<engine::Slider>();
  // The range has to hold 15 for the slider to show the tilt unclamped.
  tilt->SetMinValue(-180);
  tilt->SetMaxValue(180);
  manager->tiltSlider = tilt;
  Enter();
  manager->SetTilt(15);
  // The lens gets the tilt with its sign turned round.
  EXPECT_FLOAT_EQ(rig->lens.dutch, -15);
  EXPECT_FLOAT_EQ(tilt->value(), 15);
  manager->SetFoV(35);
  // Set by hand, so that leaving has a target to clear.
  rig->lookAt = body->transform();

  DroneManager::Disable();
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(canvasObject->activeSelf());
  EXPECT_FALSE(rig->lookAt);
  EXPECT_FLOAT_EQ(rig->lens.dutch, 0);
  EXPECT_FLOAT_EQ(manager->Tilt(), 0);
  EXPECT_FLOAT_EQ(tilt->value(), 15) << "the slider keeps its place until the next entry";
  EXPECT_FLOAT_EQ(manager->FieldOfView(), 35);
  EXPECT_FALSE(RecordMode::IsDroneEnabled);
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
}

TEST_F(DroneManagerTest, DisablingTheManagerWhileOnKeepsItsStateAndRaisesNothing) {
  Wake(false);
  Enter();
  int events = 0;
  DroneManager::OnStateChanged.AddHandler([&](bool) { ++events; });
  // This switches the component off and does not go through Disable. Enabled() tells of drone
  // mode, not of the component, so it stays true, while the record flag and the input mode, which
  // others read, are given back.
  manager->SetEnabled(false);
  EXPECT_TRUE(manager->Enabled());
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(RecordMode::IsDroneEnabled);
  EXPECT_EQ(InputModeService::Current(), InputMode::Driving);
}

// Each row: what the scene offers, the buttons pressed, and the mode and icons that result.
TEST_F(DroneManagerTest, FocusModesFallBackToFreeLookWithoutATarget) {
  using Press = std::function<void(DroneManager&)>;
  const Press pressCar = [](DroneManager& m) { m.SetFocusCar(); };
  const Press pressPoint = [](DroneManager& m) { m.SetFocusPoint(); };
  const Press pressGyro = [](DroneManager& m) { m.ToggleGyro(); };
  // The three flags decide which targets exist before the drone enters, and `presses` runs in
  // order against one session.
  struct Row {
    const char* name;
    bool playerCar, wallAhead, sensor;
    std::vector<Press> presses;
    Mode mode;
  };
  // Without its target a mode ends in None, and pressing the active car focus again also does. The
  // rows with two different buttons check that the later mode replaces the earlier one completely.
  const std::vector<Row> rows = {
      {"car focus without a car", false, false, false, {pressCar}, Mode::None},
      {"car focus", true, false, false, {pressCar}, Mode::Car},
      {"car focus twice", true, false, false, {pressCar, pressCar}, Mode::None},
      {"point focus at the sky", false, false, false, {pressPoint}, Mode::None},
      {"point focus at a wall", false, true, false, {pressPoint}, Mode::Point},
      {"point then car", true, true, false, {pressPoint, pressCar}, Mode::Car},
      {"gyro without a sensor", false, false, false, {pressGyro}, Mode::None},
      {"gyro", false, false, true, {pressGyro}, Mode::Gyro},
      {"gyro then car", true, false, true, {pressGyro, pressCar}, Mode::Car},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Restart clears the world of the row before, so the fixture's pointers have to be filled
    // again by BuildRig before anything uses them.
    Restart();
    BuildRig();
    auto* carFocus = engine::GameObject::Create("Car Focus")->AddComponent<engine::Image>();
    auto* pointFocus = engine::GameObject::Create("Point Focus")->AddComponent<engine::Image>();
    manager->carFocus = carFocus;
    manager->pointFocus = pointFocus;
    engine::GameObject* car = nullptr;
    if (row.playerCar) {
      car = engine::GameObject::Create("Player Car");
      car->transform()->SetPosition({0, 0, 30});
      auto* vehicle = car->AddComponent<engine::vehicle::VehicleController>();
      // The vehicle does not need to run; it only has to be registered as the player's.
      vehicle->SetEnabled(false);
      engine::vehicle::VehicleRegistry::GetOrCreate()->RegisterPlayerVehicle(vehicle);
    }
    engine::GameObject* wall = nullptr;
    if (row.wallAhead) {
      wall = engine::GameObject::Create("Wall");
      // The box is 1 thick along its own x. Turned by 90 degrees, that side lies along world z, so
      // the face towards the drone is at 50 - 0.5 = 49.5. The turn also makes an offset in world
      // axes differ from one in the wall's frame.
      wall->transform()->SetPositionAndRotation({0, 0, 50}, engine::Quaternion::Euler(0, 90, 0));
      wall->AddComponent<engine::BoxCollider>()->SetSize({1, 20, 20});
    }
    if (row.sensor) engine::input::InputSystem::AddDevice<engine::input::AttitudeSensor>();
    Wake(false, true);
    Enter();
    harness.Step();
    for (const Press& press : row.presses) press(*manager);

    EXPECT_EQ(manager->cameraMode(), row.mode);
    EXPECT_EQ(carFocus->color(), row.mode == Mode::Car ? engine::Color::red() : engine::Color::white());
    EXPECT_EQ(pointFocus->color(), row.mode == Mode::Point ? engine::Color::red() : engine::Color::white());
    EXPECT_EQ(gyro->IsGyroOn(), row.mode == Mode::Gyro);
    if (row.mode == Mode::Car) {
      EXPECT_EQ(rig->lookAt.get(), car->transform());
      // In the row that goes from point to car, an offset left over from the wall would make the
      // camera aim beside the car.
      EXPECT_EQ(composer->trackedObjectOffset, engine::Vector3::zero());
    } else if (row.mode == Mode::Point) {
      EXPECT_EQ(rig->lookAt.get(), wall->transform());
      // The hit spot (0, 0, 49.5) in the turned wall's own frame.
      EXPECT_NEAR((wall->transform()->rotation() * composer->trackedObjectOffset + wall->transform()->position()).z,
                  49.5f, 1e-3f);
    } else {
      // Free look and the gyroscope turn the camera themselves, so no target may remain on the
      // rig.
      EXPECT_FALSE(rig->lookAt);
    }
  }
}

TEST_F(DroneManagerTest, AnAimedCameraHandsItsDirectionBackToFreeLook) {
  engine::GameObject* car = engine::GameObject::Create("Player Car");
  // From the origin, a car at x 30 and z 30 lies at a heading of 45 degrees.
  car->transform()->SetPosition({30, 0, 30});
  auto* vehicle = car->AddComponent<engine::vehicle::VehicleController>();
  vehicle->SetEnabled(false);
  engine::vehicle::VehicleRegistry::GetOrCreate()->RegisterPlayerVehicle(vehicle);
  Wake(false);
  Enter();
  manager->SetFocusCar();
  harness.StepFrames(3);
  // While the rig aims at the car, the controller's target yaw follows it, so there is a direction
  // to go on from.
  EXPECT_NEAR(controller->TargetYaw(), 45, 0.01f);
  // The second press releases the car.
  manager->SetFocusCar();
  // Thirty frames give the smoothing time to turn the camera away if the controller still held an
  // older yaw.
  harness.StepFrames(30);
  EXPECT_NEAR(rig->transform()->eulerAngles().y, 45, 0.01f) << "free look resumes where the rig pointed";
}

}  // namespace
