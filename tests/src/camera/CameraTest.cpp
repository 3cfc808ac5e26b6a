/*
 * Checks the view cycle and its saved mode, the lens and mount of each view, teleporting,
 * orbiting, collision jolts, the acceleration point and the top view. Tests take a camera and cars
 * from the shared fixture, link them with SetTarget, change inputs or raise events, and then step
 * the harness. A view change takes effect on lens and mount in the following step, so these are
 * read after it. Saved modes go through PlayerPrefs, which a later camera in the same test reads
 * again.
 */
#include "camera/Kinemo_Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/render/CameraRig.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "CameraFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

TEST_F(CameraTest, CycleSkipsViewsThatAreOffOrThatTheCarCannotShowAndSavesEachStep) {
  struct Case {
    const char* name;
    bool hood, wheel, top;
    std::vector<int> modes;  // after each press
  };
  // Without mounts, views 1 and 2 drop out and the first press goes from 0 to 3. Without the top
  // view, 4 wraps to 0. Each list runs past the wrap to show where the cycle starts again.
  const Case cases[] = {
      {"all views", true, true, true, {1, 2, 3, 4, 5, 0, 1}},
      {"no top view", true, true, false, {1, 2, 3, 4, 0, 1}},
      {"no mounts", false, false, false, {3, 4, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode saved by the previous case is still stored: 1 when the second case begins. The
    // first press must nevertheless give 1 again, because a new camera starts the cycle at its
    // first position.
    Kinemo_Camera* camera = Camera();
    camera->useTopCameraMode = c.top;
    camera->SetTarget(Car(c.hood, c.wheel));
    for (int expected : c.modes) {
      camera->ChangeCamera();
      EXPECT_EQ(camera->cameraMode(), expected);
      EXPECT_EQ(PlayerPrefs::GetInt(Kinemo_Camera::kModeKey, -1), expected);
    }
  }
}

TEST_F(CameraTest, WithEveryOptionalViewOffEachPressStaysInTheChaseView) {
  Kinemo_Camera* camera = Camera();
  // useTopCameraMode is left alone, so the test also relies on the top view being off by default.
  camera->useHoodCameraMode = camera->useWheelCameraMode = camera->useFixedCameraMode = false;
  camera->useCinematicCameraMode = false;
  camera->SetTarget(Car(true, true));
  for (int i = 0; i < 3; ++i) camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
  // The chase view is saved even though the presses changed nothing.
  EXPECT_EQ(PlayerPrefs::GetInt(Kinemo_Camera::kModeKey, -1), 0);
}

TEST_F(CameraTest, SavedHoodViewComesBackAndTheCycleRestartsAtItsFirstPosition) {
  PlayerPrefs::SetInt(Kinemo_Camera::kModeKey, Kinemo_Camera::FPS);
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(Car(true, true));
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  // Restoring the view does not advance the cycle. The first press lands on its first position,
  // which is the hood view already shown, and only the second moves on to the wheel.
  camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::WHEEL);
}

TEST_F(CameraTest, SavedViewTheCarCannotShowFallsBackToTheChaseView) {
  // The first two are real views that need a mount this car lacks. The other three lie outside the
  // range of views, two above it and one below.
  for (int saved : {int{Kinemo_Camera::FPS}, int{Kinemo_Camera::WHEEL}, Kinemo_Camera::TOP + 1, 9, -1}) {
    SCOPED_TRACE(saved);
    PlayerPrefs::SetInt(Kinemo_Camera::kModeKey, saved);
    Kinemo_Camera* camera = Camera();
    // A stored number past the last view is refused as it is read, before any car asks for it.
    if (saved > Kinemo_Camera::TOP || saved < 0) {
      EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
    }
    camera->SetTarget(Car(false, false));
    EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
    // No parent means the camera did not stay attached to anything while falling back.
    EXPECT_EQ(camera->transform()->parent(), nullptr);
  }
}

TEST_F(CameraTest, ResetMountsTheCameraAndSetsTheLensPerView) {
  struct Case {
    int mode;
    float fov, nearClip;
    bool mounted;
  };
  // Hood, wheel and cinematic views parent the camera, while chase and top leave it free. The hood
  // view alone uses a nearer clip plane, 0.08.
  const Case cases[] = {
      {Kinemo_Camera::TPS, 40, 0.1f, false},  {Kinemo_Camera::FPS, 80, 0.08f, true},
      {Kinemo_Camera::WHEEL, 60, 0.1f, true}, {Kinemo_Camera::CINEMATIC, 30, 0.1f, true},
      {Kinemo_Camera::TOP, 10, 0.1f, false},
  };
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    camera->ChangeCamera(c.mode);
    // The reset happens in the step after the change, so lens and parent are not valid for the new
    // view before it.
    harness.Step();
    EXPECT_FLOAT_EQ(camera->actualCamera->lens.fieldOfView, c.fov);
    EXPECT_FLOAT_EQ(camera->actualCamera->lens.nearClipPlane, c.nearClip);
    EXPECT_EQ(camera->transform()->parent() != nullptr, c.mounted);
  }
  // The top view starts over the car.
  EXPECT_EQ(camera->transform()->position(), car->transform()->position());
}

TEST_F(CameraTest, TeleportBackKeepsTheChaseCameraOffsetToTheShiftedCar) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  // The offset to the car at (3, 0, 900) is (-1.5, 2.25, -6.5). These fractions are exact in
  // floating point, so it can be compared for equality after the shift.
  camera->transform()->SetPosition(Vector3(1.5f, 2.25f, 893.5f));
  const Vector3 before = camera->transform()->position() - car->transform()->position();
  const Vector3 shift(0, 0, -1000);

  car->transform()->SetPosition(car->transform()->position() + shift);
  engine::vehicle::VehicleCamera* asRegistered = camera;
  // The camera is held as a VehicleCamera, and the cast finds its TeleportableCamera side at run
  // time. If the class lost that base, the result would be null.
  dynamic_cast<TeleportableCamera*>(asRegistered)->TeleportBack(shift, true);

  EXPECT_EQ(camera->transform()->position() - car->transform()->position(), before);
}

TEST_F(CameraTest, TeleportBackLeavesTheCameraOnItsMountInHoodAndWheelViews) {
  for (int mode : {int{Kinemo_Camera::FPS}, int{Kinemo_Camera::WHEEL}}) {
    SCOPED_TRACE(mode);
    Kinemo_Camera* camera = Camera();
    camera->SetTarget(Car(true, true));
    camera->ChangeCamera(mode);
    harness.Step();
    const Vector3 local = camera->transform()->localPosition();
    camera->TeleportBack(Vector3(0, 0, -1000), true);
    // A mounted camera is a child and moves along with the car. Adding the shift to it as well
    // would count the move twice and throw it off its mount.
    EXPECT_EQ(camera->transform()->localPosition(), local);
  }
}

TEST_F(CameraTest, OrbitIsClampedAndReturnsTwoSecondsAfterTheLastDragOnlyWhenMoving) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  // 300 units of drag make 30 degrees, so 0.1 degree each. 2000 would be 200 degrees of pitch,
  // which is held at 70.
  camera->OnDrag(engine::Vector2(300, -2000));  // 30 degrees round, far past the pitch limit
  harness.Step();
  EXPECT_FLOAT_EQ(camera->orbitX, 30);
  EXPECT_FLOAT_EQ(camera->orbitY, 70);

  // Three seconds is longer than the two-second delay, so only the low speed keeps the orbit in
  // place. At 25 it is allowed to return.
  car->speed = 20;
  harness.StepSeconds(3);
  EXPECT_FLOAT_EQ(camera->orbitX, 30);  // too slow to return

  car->speed = 25;
  // Holding must stop the timer altogether: 3 s pass at sufficient speed and the orbit keeps its
  // 31 degrees.
  camera->orbitHolding = true;
  camera->OnDrag(engine::Vector2(10, 0));
  harness.StepSeconds(3);
  EXPECT_FLOAT_EQ(camera->orbitX, 31);  // held: the timer waits

  // The delay counts from the release: still 31 after 1.9 s, back at 0 after 2.1 s.
  camera->orbitHolding = false;
  harness.StepSeconds(1.9f);
  EXPECT_FLOAT_EQ(camera->orbitX, 31);
  harness.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(camera->orbitX, 0);
  EXPECT_FLOAT_EQ(camera->orbitY, 0);
}

TEST_F(CameraTest, StickOrbitTurnsAtItsSpeedAndCountsAsHeld) {
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(Car(true, true));
  engine::vehicle::DriverInputs inputs;
  inputs.orbitStickInput = engine::Vector2(0.5f, 0);
  engine::vehicle::VehicleInputManager::SetPlayerInputs(inputs);
  harness.StepFrames(60);
  // Half stick turns 1.5 degrees a frame, 90 in 60 frames. The tolerance covers the rounding of 60
  // additions.
  EXPECT_NEAR(camera->orbitX, 90, 1e-3);
  // orbitHolding was never set, so the stick alone must count as holding.
  EXPECT_TRUE(camera->OrbitHeld());
}

TEST_F(CameraTest, CollisionJoltOnlyForTheTargetAndOnlyAboveItsThreshold) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  engine::vehicle::VehicleController* other = Car(false, false);
  camera->SetTarget(car);
  // One contact facing +x, with the given impulse against it and a fixed 5000 along z, at right
  // angles to the normal.
  auto hit = [](float impulse) {
    engine::Collision collision;
    engine::ContactPoint contact;
    contact.normal = Vector3(1, 0, 0);
    collision.SetContacts(&contact, 1);
    collision.impulse = Vector3(-impulse, 0, 5000);
    return collision;
  };
  // Far above the threshold but on another car, so it must leave this camera alone.
  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(other, hit(200000));
  EXPECT_FLOAT_EQ(camera->hoodCollisionImpact, 0);

  // Below sqrt(0.1) / 0.00005 N*s: the hit effect, no jolt.
  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(car, hit(6000));
  // 6000 * 0.00018 * 0.3 is 0.324. Only the part along the contact normal counts: the 5000 along z
  // would raise the total to about 7810.
  EXPECT_FLOAT_EQ(camera->hoodCollisionImpact, 6000 * 0.00018f * 0.3f);
  EXPECT_EQ(camera->collisionPos, Vector3::zero());

  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(car, hit(200000));
  // The same formula gives 10.8 for 200000, so the effect is capped at 5.
  EXPECT_FLOAT_EQ(camera->hoodCollisionImpact, 5);
  EXPECT_EQ(camera->collisionPos, Vector3(1, 0, 0));  // 10 m long, normalised
  EXPECT_EQ(camera->collisionPosFps, Vector3(3, 0, 0));

  // The reset must clear the jolt at once, without a step.
  camera->ResetCamera();
  EXPECT_FLOAT_EQ(camera->hoodCollisionImpact, 0);
  EXPECT_EQ(camera->collisionPos, Vector3::zero());
}

TEST_F(CameraTest, AccelerationPointSmoothDampsAgainstTheCarsAcceleration) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  // Turned by 90 degrees, the car's forward is world +x, so using world z for the offset would
  // show.
  car->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  camera->TPSDynamic = true;
  camera->SetTarget(car);
  camera->SetEnabled(false);  // the physics step would overwrite the acceleration
  float expected = 0, velocity = 0;
  for (int frame = 0; frame < 10; ++frame) {
    camera->acceleration = Vector3(0, 0, 0.08f);
    camera->SetEnabled(true);
    // Update is called by hand with the camera enabled just for that call. The harness step at the
    // end of the loop then advances the clock while the camera is off.
    camera->Update();
    camera->SetEnabled(false);
    // The same smoothing is run alongside, with its velocity kept between frames. deltaTime is
    // read before the step, so both calculations use the same frame time.
    expected = engine::Mathf::SmoothDamp(expected, 0.08f, velocity, 0.3f, 1e30f, engine::Time::deltaTime());
    harness.Step();
  }
  EXPECT_FLOAT_EQ(camera->acceleration_Smoothed.z, expected);
  ASSERT_TRUE(camera->TPSAccelerationPoint);
  EXPECT_EQ(camera->TPSAccelerationPoint->hideFlags, engine::HideFlags::HideInHierarchy);
  // Behind the car along its own forward (world +x here) by twice the smoothed value.
  EXPECT_EQ(camera->TPSAccelerationPoint->transform()->position(),
            car->transform()->position() - Vector3(2 * expected, 0, 0));

  const Vector3 point = camera->TPSAccelerationPoint->transform()->position();
  camera->TeleportBack(Vector3(0, 0, -1000), true);
  // The point is a separate object that follows the car, so it has to take the shift as well or it
  // would be left 1000 m behind.
  EXPECT_EQ(camera->TPSAccelerationPoint->transform()->position(), point + Vector3(0, 0, -1000));
}

TEST_F(CameraTest, TopViewLooksAheadAndWidensWithSpeed) {
  struct Case {
    float speed, size, lookAhead;
  };
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->useOrthoForTopCamera = true;
  camera->SetTarget(car);
  camera->ChangeCamera(Kinemo_Camera::TOP);
  harness.Step();  // the reset into the new view
  // Speed counts without its sign: -50 adds 5 to both size and look-ahead. 180 adds only 10, not
  // 18, so both are capped.
  for (Case c : {Case{0, 10, 0}, Case{-50, 15, 5}, Case{180, 20, 10}}) {
    SCOPED_TRACE(c.speed);
    car->speed = c.speed;
    harness.Step();
    EXPECT_TRUE(camera->actualCamera->lens.orthographic);
    EXPECT_FLOAT_EQ(camera->actualCamera->lens.orthographicSize, c.size);
    // With the orthographic lens this field carries the view size, not an angle.
    EXPECT_FLOAT_EQ(camera->targetFieldOfView, c.size);
    // The car is not rotated, so looking ahead along its forward means world +z.
    EXPECT_EQ(camera->transform()->position(), car->transform()->position() + Vector3(0, 0, c.lookAhead));
    EXPECT_EQ(camera->pivot->localPosition(), Vector3(0, 0, -100));
  }
}

}  // namespace
