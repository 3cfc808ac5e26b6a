/*
 * Flies the drone in simulated time and checks look angles, movement, tilt, zoom and which
 * controls may steer it. The look tests drive the controller directly; the control tests call
 * WakeWithControls, which connects four on-screen sticks and a keyboard through MovementInput, and
 * then Enter to start drone mode. Input is held while the harness steps frames, and the outcome is
 * read from the rigid body, the manager and the camera lens. A stick or key keeps its value until
 * the test changes it.
 */
#include <cmath>
#include <initializer_list>
#include <memory>

#include "DroneRig.h"
#include "drone/DroneHud.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::OnScreenJoystick;
using engine::Vector2;
using engine::Vector3;

class DroneFlightTest : public test::DroneTest {
 protected:
  OnScreenJoystick* Stick(const char* name) {
    auto* go = engine::GameObject::Create(name);
    engine::RectTransform::Ensure(go)->SetSizeDelta({200, 200});
    return go->AddComponent<OnScreenJoystick>();
  }
  /// The drone with all four sticks and the "Drone" keys.
  void WakeWithControls() {
    actions = engine::input::InputActionAsset::Load("DroneInput");
    ASSERT_TRUE(actions);
    keyboard = engine::input::InputSystem::AddDevice<engine::input::Keyboard>();
    move = Stick("Move Stick");
    lift = Stick("Lift Stick");
    zoom = Stick("Zoom Stick");
    tilt = Stick("Tilt Stick");
    // The object is switched off while the components are added and their fields set, so that
    // activation finds the controller, actions and sticks already connected.
    root->SetActive(false);
    hud = root->AddComponent<Corvane::Drone::DroneHud>();
    input = root->AddComponent<Corvane::Drone::MovementInput>();
    input->_controller = controller;
    input->_actions = actions;
    input->_movementJoystick = move;
    input->_heightStick = lift->gameObject()->GetComponent<engine::RectTransform>();
    input->_fovStick = zoom->gameObject()->GetComponent<engine::RectTransform>();
    input->_tiltStick = tilt->gameObject()->GetComponent<engine::RectTransform>();
    root->SetActive(true);
  }

  engine::input::InputActionAsset* actions = nullptr;
  engine::input::Keyboard* keyboard = nullptr;
  OnScreenJoystick *move = nullptr, *lift = nullptr, *zoom = nullptr, *tilt = nullptr;
};

TEST_F(DroneFlightTest, TheLookKeepsItsYawWithinATurnAndItsPitchWithinLimits) {
  struct Row {
    float current, target, wrappedCurrent, wrappedTarget;
  };
  // Current and target move by the same number of whole turns, so the turn still to be made is
  // kept: 725 and 735 both lose 720 and become 5 and 15, and -365 and -370 both gain 360. The last
  // pair is within a turn and stays as it is.
  for (const Row& row : {Row{725, 735, 5, 15}, Row{-365, -370, -5, -10}, Row{359, 300, 359, 300}}) {
    SCOPED_TRACE(row.current);
    controller->SnapTo({0, row.current, 0});
    controller->SetLookAngles(0, row.target);
    controller->KeepYawInRange();
    EXPECT_FLOAT_EQ(controller->CurrentYaw(), row.wrappedCurrent);
    EXPECT_FLOAT_EQ(controller->TargetYaw(), row.wrappedTarget);
  }
  for (float pitch : {-500.0f, -89.0f, 300.0f}) {
    controller->SetLookAngles(pitch, 0);
    EXPECT_LE(std::fabs(controller->TargetPitch()), 88);
  }
  controller->SetLookAngles(80, 0);
  // A negative y raises the pitch: 80 + 30 = 110, which is held at the limit of 88.
  controller->Rotate({0, -30});
  EXPECT_FLOAT_EQ(controller->TargetPitch(), 88) << "dragging down past the limit";
  EXPECT_FLOAT_EQ(DroneController::NormalizePitch(350), -10);
}

TEST_F(DroneFlightTest, ADragFollowsTheRolledPicture) {
  controller->SetLookAngles(0, 0);
  rig->lens.dutch = 90;
  // With the picture rolled by 90°, a sideways drag runs along the world's vertical, so the 10
  // units go entirely into pitch and none into yaw.
  controller->Rotate({10, 0});
  EXPECT_NEAR(controller->TargetPitch(), -10, 1e-4f);
  EXPECT_NEAR(controller->TargetYaw(), 0, 1e-4f);
}

TEST_F(DroneFlightTest, ALookTargetTurnsTheShortWayRound) {
  controller->SnapTo({0, 10, 0});
  controller->SetLookTarget(engine::Quaternion::Euler(20, 350, 0));
  // From 10 to 350 the short way is -20, so the target is -10 and not 350.
  EXPECT_NEAR(controller->TargetYaw(), -10, 1e-3f);
  EXPECT_NEAR(controller->TargetPitch(), 20, 1e-3f);
  controller->SnapTo({0, 710, 0});
  controller->SetLookTarget(engine::Quaternion::Euler(0, 5, 0));
  // The target stays in the turn the yaw is in: 710 looks the same way as 350, and 15 further on
  // is 725, not 5.
  EXPECT_NEAR(controller->TargetYaw(), 725, 1e-3f);
}

TEST_F(DroneFlightTest, MovementIsGatheredPerFrameAndNormalised) {
  Wake(false);
  Enter();
  // With an acceleration of 1 and no damping, the speed gained in one step divided by the step's
  // length is the length of the movement input.
  controller->acceleration = 1;
  controller->dampingCoefficient = 0;
  const float step = engine::Time::fixedDeltaTime();
  // Speed gained over the next frame of exactly one physics step, after the given Move calls.
  auto gained = [&](std::initializer_list<Vector3> moves) {
    // This step uses up input left from the previous measurement; only then is the velocity
    // cleared and the new input given.
    harness.Step(step);
    rb->SetVelocity(Vector3::zero());
    for (const Vector3& m : moves) controller->Move(m);
    harness.Step(step);
    return rb->velocity().magnitude() / step;
  };
  EXPECT_NEAR(gained({{1, 0, 1}}), 1, 1e-4f) << "diagonals are not faster";
  EXPECT_NEAR(gained({{0.5f, 0, 0}}), 0.5f, 1e-4f);
  EXPECT_NEAR(gained({{0.001f, 0, 0}}), 0, 1e-6f) << "too small to count";
  // Each call is normalised by itself and the sum is not, so two perpendicular unit moves give √2,
  // while a single diagonal call gives 1.
  EXPECT_NEAR(gained({{1, 0, 0}, {0, 1, 0}}), std::sqrt(2.0f), 1e-4f) << "two calls in a frame add up";
  EXPECT_NEAR(gained({{0, 0, 1}}), 1, 1e-4f) << "a new frame starts from zero";
  const float speed = rb->velocity().magnitude();
  // Without damping the speed stays constant unless something still pushes, so input that lingered
  // would show as a gain.
  harness.StepFrames(3);
  EXPECT_FLOAT_EQ(rb->velocity().magnitude(), speed) << "after the following frame the input stops acting";
}

TEST_F(DroneFlightTest, AHeldStickSettlesAtTenMetresASecond) {
  WakeWithControls();
  Enter();
  move->SetInput({0, 1});
  // Long enough for thrust and damping to balance, so the final speed is measured and not the
  // run-up to it.
  harness.StepSeconds(3);
  EXPECT_NEAR(rb->velocity().z, 10, 0.05f);
  EXPECT_NEAR(rb->velocity().magnitude(), 10, 0.05f);
  move->SetInput({1, 1});
  harness.StepSeconds(3);
  EXPECT_NEAR(rb->velocity().magnitude(), 10, 0.05f) << "diagonals are not faster";
  move->SetInput({});
  harness.StepSeconds(2);
  EXPECT_LT(rb->velocity().magnitude(), 0.01f);
}

TEST_F(DroneFlightTest, TiltAndZoomSticksStopAtTheirRanges) {
  WakeWithControls();
  Enter();
  manager->SetFoV(60);
  tilt->SetInput({1, 0});
  zoom->SetInput({0, -1});
  // Four seconds is more than either control needs to reach its stop, so the values are exact
  // limits. The lens rolls opposite to the manager's tilt, hence the sign below.
  harness.StepSeconds(4);
  EXPECT_FLOAT_EQ(manager->Tilt(), 178);
  EXPECT_FLOAT_EQ(rig->lens.dutch, -178);
  EXPECT_FLOAT_EQ(manager->FieldOfView(), 100) << "pulling the zoom stick down widens to the limit";
}

TEST_F(DroneFlightTest, AnOpenPanelRestsTheSticksButNotTheKeys) {
  WakeWithControls();
  Enter();
  engine::GameObject* panel = engine::GameObject::Create("Filters Panel");
  hud->_panels.push_back({panel, nullptr});
  manager->SetFoV(60);
  hud->OpenPanel(panel);
  // The stick stays pushed while the key is tried, so the narrowing from 60 to about 35 in one
  // second has to come from the key alone.
  zoom->SetInput({0, 1});
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(manager->FieldOfView(), 60) << "the zoom stick rests under an open panel";
  keyboard->SetKey("r", true);
  harness.StepSeconds(1);
  EXPECT_NEAR(manager->FieldOfView(), 35, 0.5f) << "the Zoom key still narrows the view";
  keyboard->SetKey("r", false);

  hud->CloseAllPanels();
  // The second way to rest the sticks, tried with the panels closed so that they cannot be the
  // cause.
  hud->SetSticksEnabled(false);
  zoom->SetInput({0, 1});
  const float before = manager->FieldOfView();
  harness.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(manager->FieldOfView(), before) << "switched-off sticks";
}

TEST_F(DroneFlightTest, TypingInATextFieldKeepsTheKeysOffTheDrone) {
  WakeWithControls();
  auto* events = engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
  auto* field = engine::GameObject::Create("Chat")->AddComponent<engine::InputField>();
  Enter();
  events->SetSelectedGameObject(field->gameObject());
  // The field is both selected and activated, and a frame is run before the focus is checked.
  field->ActivateInputField();
  harness.Step();
  ASSERT_TRUE(field->isFocused());
  keyboard->SetKey("w", true);
  harness.StepSeconds(1);
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-4f);
  // The W key is still down here, yet only the stick gets the drone moving: text entry blocks the
  // keys, not the on-screen controls.
  move->SetInput({0, 1});
  harness.StepSeconds(1);
  EXPECT_GT(rb->velocity().z, 5) << "the on-screen stick still flies";
}

TEST_F(DroneFlightTest, TheDroneKeysLiveOnlyInDroneMode) {
  WakeWithControls();
  engine::input::InputActionMap* map = actions->FindActionMap("Drone");
  // Waking the controls is not enough to enable the map; that happens on entering drone mode.
  EXPECT_FALSE(map->enabled());
  Enter();
  EXPECT_TRUE(map->enabled());
  keyboard->SetKey("w", true);
  harness.StepSeconds(1);
  EXPECT_GT(rb->velocity().z, 5);
  // W stays held, so the fall in speed shows that the key is ignored while the car has control.
  // The map is switched off only when drone mode ends.
  manager->SetCarHasControl(true);
  harness.StepSeconds(2);
  EXPECT_LT(rb->velocity().z, 0.1f) << "the car has the keys";
  Corvane::Drone::DroneManager::Disable();
  EXPECT_FALSE(map->enabled());
}

TEST_F(DroneFlightTest, AMissingMapOrActionIsReportedAndItsControlStaysOff) {
  // One asset has a Drone map with just Move and Look, the other no Drone map at all, which covers
  // a missing action and a missing map.
  auto asset = engine::input::InputActionAsset::FromJson(
      R"({"maps":[{"name":"Drone","actions":[{"name":"Move","control":"Vector2"},{"name":"Look","control":"Vector2"}]}]})",
      "Pad Only");
  auto bare = engine::input::InputActionAsset::FromJson(R"({"maps":[{"name":"UI","actions":[]}]})", "Menus");
  for (auto* given : {asset.get(), bare.get()}) {
    // Each pass adds another MovementInput to the same object, and the first one is activated
    // again in the second pass. The checks therefore ask whether a message appears and not how
    // often.
    root->SetActive(false);
    auto* added = root->AddComponent<Corvane::Drone::MovementInput>();
    added->_actions = given;
    root->SetActive(true);
  }
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Drone] The Drone map of Pad Only has no 'Lift' action — that control is off."));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Drone] The Drone map of Pad Only has no 'Tilt' action — that control is off."));
  // An action that is present must not be reported, so the warnings name just the controls that
  // are off.
  EXPECT_FALSE(log().Contains("no 'Move' action"));
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Drone] Menus has no 'Drone' action map — keyboard and gamepad are off."));
}

}  // namespace
