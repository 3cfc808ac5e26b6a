/*
 * Feeds made-up phone attitudes to the sensor, one per frame, and checks what the gyroscope look
 * makes of them in the controller's target yaw and pitch and in the manager's tilt. Most tests
 * start through StartAt, which enters drone mode, switches the gyroscope on and gives it a first
 * reading as its base; later readings count as offsets from that base, with the sign turned round.
 * The rest cover a silent sensor, the choice of screen orientation, and the button and manager
 * staying in step.
 */
#include "drone/DroneGyroLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "DroneRig.h"
#include "engine/core/Debug.h"
#include "engine/input/AttitudeSensor.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

using Corvane::Drone::DroneGyroLook;
using engine::Quaternion;
using engine::ScreenOrientation;

class DroneGyroLookTest : public test::DroneTest {
 protected:
  // The sensor has to exist before the gyroscope is toggled, since without one the manager stays
  // in free look and the assertion in StartAt would fail.
  void SetUp() override {
    DroneTest::SetUp();
    sensor = engine::input::InputSystem::AddDevice<engine::input::AttitudeSensor>();
    Wake(true, true);
  }
  /// Drone mode at that heading with the gyroscope on and its base taken from `phone`.
  void StartAt(float yaw, const Quaternion& phone = Quaternion::identity()) {
    Enter({}, Quaternion::Euler(0, yaw, 0));
    harness.Step();
    manager->ToggleGyro();
    // A fatal assertion needs a function that returns void, so StartAt hands nothing back and
    // leaves its results in the fixture.
    ASSERT_TRUE(gyro->IsGyroOn());
    Hold(phone);
  }
  // The reading is set before each step, so that frame already runs with it. Turns of more than 30
  // degrees between two frames are dropped, so tests make larger moves in smaller steps.
  void Hold(const Quaternion& phone, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      sensor->SetAttitude(phone);
      harness.Step();
    }
  }

  // Counts matching warnings, because Contains on the log cannot tell one report from several.
  int Warnings(std::string_view text) {
    int count = 0;
    for (const engine::LogEntry& entry : log().Entries())
      if (entry.type == engine::LogType::Warning && entry.message.find(text) != std::string::npos) ++count;
    return count;
  }

  engine::input::AttitudeSensor* sensor = nullptr;
};

TEST_F(DroneGyroLookTest, AStillPhoneLeavesTheCameraWhereItWas) {
  // The pose is turned on all three axes. If the look used the absolute attitude instead of the
  // offset from its base, the yaw would leave 30 at once.
  const Quaternion phone = Quaternion::Euler(35, 120, 10);
  StartAt(30, phone);
  // Thirty more frames with the same reading would let even a small error per frame add up.
  Hold(phone, 30);
  EXPECT_NEAR(controller->TargetYaw(), 30, 1e-3f);
  EXPECT_NEAR(controller->TargetPitch(), 0, 1e-3f);
  EXPECT_NEAR(manager->Tilt(), 0, 1e-3f);
  // The gyroscope raises the smoothness to 25 while it runs, and switching it off brings back 4
  // and disables the sensor.
  EXPECT_FLOAT_EQ(controller->rotationSmoothness, 25);
  manager->ToggleGyro();
  EXPECT_FALSE(gyro->IsGyroOn());
  EXPECT_FLOAT_EQ(controller->rotationSmoothness, 4);
  EXPECT_FALSE(sensor->enabled());
}

TEST_F(DroneGyroLookTest, TurningThePhonePastAFullTurnNeverSpinsTheCamera) {
  StartAt(30);
  float worstLag = 0;
  const int frames = 150;  // 900 degrees, past two turns
  for (int i = 1; i <= frames; ++i) {
    // Six degrees a frame stays well under the 30 degree jump limit, so no reading is dropped on
    // the way.
    Hold(Quaternion::Euler(0, 6.0f * i, 0));
    // Target and current yaw must wrap together. If just one of them wrapped, the gap would leap
    // by about 360 and the smoothing would spin the camera to close it.
    worstLag = std::max(worstLag, std::fabs(controller->TargetYaw() - controller->CurrentYaw()));
  }
  EXPECT_LT(worstLag, 15) << "the smoothing never has whole turns to catch up";
  EXPECT_GT(std::fabs(controller->CurrentYaw()), 0);
  EXPECT_LT(std::fabs(controller->CurrentYaw()), 360) << "the controller kept its yaw within a turn";
  // The phone turned right 900 degrees; with the yaw inverted the camera turned left as far.
  EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(rig->transform()->eulerAngles().y, 30 - 6.0f * frames)), 20);
}

TEST_F(DroneGyroLookTest, RollingThePhoneTiltsThePictureTheOtherWayUpToTheLimit) {
  StartAt(0);
  Hold(Quaternion::Euler(0, 0, 20));
  EXPECT_NEAR(manager->Tilt(), -20, 1e-3f);
  // The lens roll is the manager's tilt with its sign turned round, so a tilt of -20 gives 20
  // here.
  EXPECT_NEAR(rig->lens.dutch, 20, 1e-3f);
  // Steps of 20 pass the jump limit. Roll 200 is the same pose as -160, so this also shows that
  // the tilt stays at its limit of -178 and does not flip to the other side.
  for (float roll = 40; roll <= 200; roll += 20) Hold(Quaternion::Euler(0, 0, roll));
  EXPECT_FLOAT_EQ(manager->Tilt(), -178);
}

TEST_F(DroneGyroLookTest, AJumpOfMoreThanThirtyDegreesIsDroppedAndTheLookGoesOnFromThere) {
  StartAt(0);
  Hold(Quaternion::Euler(0, 10, 0));
  EXPECT_NEAR(controller->TargetYaw(), -10, 1e-3f);
  // From 10 to 50 is a turn of 40 degrees in one frame, over the limit of 30.
  Hold(Quaternion::Euler(0, 50, 0));
  EXPECT_NEAR(controller->TargetYaw(), -10, 1e-3f) << "the jump writes nothing";
  Hold(Quaternion::Euler(0, 50, 0));
  EXPECT_NEAR(controller->TargetYaw(), -10, 1e-3f) << "a new base at the phone's new place";
  // Five degrees from the new base at 50 take the yaw from -10 to -15. Measured from the first
  // base it would have been -55.
  Hold(Quaternion::Euler(0, 55, 0));
  EXPECT_NEAR(controller->TargetYaw(), -15, 1e-3f);
}

TEST_F(DroneGyroLookTest, DraggingWhileTheGyroRunsMovesTheBase) {
  StartAt(0);
  Hold(Quaternion::Euler(0, 10, 0));
  // The drag falls between two readings: yaw -10 becomes 15, and the next 2 degrees of the phone
  // bring it to 13. Without moving the base, the next reading would overwrite the drag with -12.
  controller->Rotate({25, 0});
  Hold(Quaternion::Euler(0, 12, 0));
  EXPECT_NEAR(controller->TargetYaw(), 13, 1e-3f) << "-12 from the phone plus the 25 of the drag";
  // The last pass is at -90, which asks for a pitch of 90 and gets the limit of 88.
  for (float pitch = -10; pitch >= -95; pitch -= 10) Hold(Quaternion::Euler(pitch, 12, 0));
  EXPECT_FLOAT_EQ(controller->TargetPitch(), 88) << "written clamped";
  // Had the 2 degrees between 90 and 88 been taken for a drag, the base would have moved and this
  // would give 78.
  Hold(Quaternion::Euler(-80, 12, 0));
  EXPECT_NEAR(controller->TargetPitch(), 80, 1e-3f) << "the clamp is not taken for a drag";
}

TEST_F(DroneGyroLookTest, LeavingTheGyroTurnsBackToTheLookItStartedFrom) {
  StartAt(40);
  // Five steps of 5 degrees turn the yaw from 40 to 15, with a roll of 15 held all along so there
  // is a tilt to undo as well.
  for (float yaw = 5; yaw <= 25; yaw += 5) Hold(Quaternion::Euler(0, yaw, 15));
  EXPECT_NEAR(controller->TargetYaw(), 15, 1e-3f);
  manager->SetFocusCar();  // no car: back to free look, which ends the gyroscope first
  EXPECT_FALSE(gyro->IsGyroOn());
  EXPECT_EQ(manager->cameraMode(), DroneManager::CameraMode::None);
  EXPECT_NEAR(controller->TargetYaw(), 40, 1e-3f);
  EXPECT_NEAR(manager->Tilt(), 0, 1e-3f);
}

TEST_F(DroneGyroLookTest, ASilentSensorIsReportedOnceAfterTwoSeconds) {
  // StartAt is not used here because it would feed the sensor a reading.
  Enter();
  harness.Step();
  manager->ToggleGyro();
  harness.StepSeconds(1.9f);
  EXPECT_FALSE(log().Contains("attitude sensor has reported nothing"));
  // By now 4.9 seconds have passed, enough for a warning repeated every 2 seconds to show up
  // twice.
  harness.StepSeconds(3);
  EXPECT_EQ(Warnings("reported nothing"), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Drone] Gyro is on but the attitude sensor has reported nothing in 2 seconds — check the "
                             "device's motion permission."));
  EXPECT_TRUE(gyro->IsGyroOn());
}

TEST_F(DroneGyroLookTest, TheScreensShapeDecidesTheOrientationTheSensorIsReadThrough) {
  struct Row {
    ScreenOrientation reported;
    int width, height;
    ScreenOrientation lastLandscape, resolved;
  };
  // A tall screen keeps either portrait report and turns a landscape one into Portrait. A wide
  // screen replaces anything but landscape with the last landscape seen, so Portrait at 1920x1080
  // after LandscapeRight gives LandscapeRight. A square screen proves nothing and the report
  // stands.
  const Row rows[] = {
      {ScreenOrientation::Portrait, 1080, 1920, ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait},
      {ScreenOrientation::PortraitUpsideDown, 1080, 1920, ScreenOrientation::LandscapeLeft,
       ScreenOrientation::PortraitUpsideDown},
      {ScreenOrientation::LandscapeLeft, 1080, 1920, ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait},
      {ScreenOrientation::Portrait, 1920, 1080, ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeRight},
      {ScreenOrientation::AutoRotation, 1920, 1080, ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft},
      {ScreenOrientation::LandscapeRight, 1080, 1080, ScreenOrientation::LandscapeLeft,
       ScreenOrientation::LandscapeRight},
  };
  for (const Row& row : rows)
    EXPECT_EQ(DroneGyroLook::Resolve(row.reported, row.width, row.height, row.lastLandscape), row.resolved)
        << static_cast<int>(row.reported) << " on " << row.width << "x" << row.height;
}

TEST_F(DroneGyroLookTest, AMisreportedOrientationIsReadAsTheScreenShowsAndWarnedOnce) {
  // The platform hands out the attitude turned for the orientation it reports.
  const Quaternion tilted = Quaternion::Euler(10, 0, 0);
  // One full session: base at the reported orientation, a tilt of 10 degrees, then everything off
  // again so the next call starts afresh.
  auto pitchAfterTilt = [&](ScreenOrientation reported) {
    const Quaternion through = DroneGyroLook::OrientationRotation(reported);
    StartAt(0, through);
    Hold(tilted * through);
    // Read before the gyroscope is switched off, since leaving it turns the look back to where it
    // started.
    const float pitch = controller->TargetPitch();
    manager->ToggleGyro();
    DroneManager::Disable();
    return pitch;
  };
  engine::Screen::SetResolution(1080, 1920);
  engine::Screen::SetOrientation(ScreenOrientation::Portrait);
  const float truthful = pitchAfterTilt(ScreenOrientation::Portrait);
  EXPECT_NEAR(truthful, -10, 1e-3f);
  EXPECT_FALSE(log().Contains("[Drone] Gyro: "));
  engine::Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_NEAR(pitchAfterTilt(ScreenOrientation::LandscapeLeft), truthful, 1e-3f) << "pitch does not turn into yaw";
  // A second session with the same wrong report; its pitch does not matter, just that no second
  // warning follows.
  pitchAfterTilt(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Warnings("[Drone] Gyro: "), 1);
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[Drone] Gyro: Screen.orientation reports LandscapeLeft while the screen is 1080x1920. "
                             "Reading the device through Portrait instead — without this, pitch and yaw swap."));
}

TEST_F(DroneGyroLookTest, TheButtonOrTheManagerSwitchesTheGyroAndTheyAgree) {
  auto* button = engine::GameObject::Create(DroneGyroLook::ButtonName)->AddComponent<engine::Button>();
  auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  label->transform()->SetParent(button->transform(), false);
  // This handler stands for a click action already on the button. The test passes only if the look
  // removes it before the click arrives.
  button->onClick.AddHandler([] { FAIL() << "a listener copied from elsewhere"; });
  gyro->toggleButton = button;
  Enter();
  engine::PointerEventData click(nullptr);
  button->OnPointerClick(click);
  EXPECT_TRUE(gyro->IsGyroOn());
  EXPECT_EQ(manager->cameraMode(), DroneManager::CameraMode::Gyro);
  EXPECT_EQ(label->color(), engine::Color::red());
  // Switched from the look's side this time, without going through the manager.
  gyro->SetGyro(false);
  EXPECT_EQ(manager->cameraMode(), DroneManager::CameraMode::None) << "the look told the manager";
  EXPECT_EQ(label->color(), engine::Color::white());
  gyro->SetGyro(true);
  EXPECT_EQ(manager->cameraMode(), DroneManager::CameraMode::Gyro);
  DroneManager::Disable();
  EXPECT_FALSE(gyro->IsGyroOn()) << "drone mode off ends the gyroscope";
}

}  // namespace
