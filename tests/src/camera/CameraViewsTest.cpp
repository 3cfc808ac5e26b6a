/*
 * Puts the vehicle camera into its chase, fixed, hood and cinematic views and checks the field of
 * view, placement, tilt and effects that result. A test makes a camera and a car, joins them with
 * SetTarget, picks a view and lets frames pass, since the checked values are worked out while
 * frames run. Drive pins the car during those frames, so that its speed and its body's velocity
 * act on the camera without the car leaving its place. Several loops build a new camera per case
 * and switch the old one off before the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/VehicleCinematicCamera.h"
#include "engine/vehicle/VehicleFixedCamera.h"
#include "camera/Kinemo_FOVForCinematicCamera.h"
#include "engine/physics/Collision.h"
#include "engine/vehicle/VehicleEvents.h"
#include "input/VehicleInputManager.h"

using engine::Quaternion;

namespace {

// Camera() and Car() come from the base fixture. The helpers here add a body with a known velocity
// and a way to let time pass around a car that stays put.
class CameraViewsTest : public CameraTest {
 protected:
  /// A car moving at `velocity` (its own axes) that does not fall.
  engine::vehicle::VehicleController* MovingCar(const Vector3& velocity) {
    // The velocity is turned by the car's rotation because the body takes world axes while the
    // tests think in the car's own: (10, 0, 0) is sideways to the car whichever way it faces.
    engine::vehicle::VehicleController* car = Car(true, true);
    auto* body = car->gameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity(car->transform()->rotation() * velocity);
    return car;
  }
  /// Holds the car still against its body for `frames` frames at `speed` km/h.
  void Drive(engine::vehicle::VehicleController* car, float speed, int frames) {
    // The position is read once and put back before each step, so what the body moved the car in
    // one frame never adds up over many. The speed is written again as well, so a value changed
    // during a step does not carry over into the next.
    const Vector3 at = car->transform()->position();
    for (int i = 0; i < frames; ++i) {
      car->speed = speed;
      car->transform()->SetPosition(at);
      harness.Step();
    }
  }
  // Dot product over the ground plane. Without y, a camera that looks down at the car is judged by
  // its heading; the pitch still shortens the result a little, which is why callers compare with
  // 0.9 and not 1.
  static float Flat(const Vector3& a, const Vector3& b) { return a.x * b.x + a.z * b.z; }
};

TEST_F(CameraViewsTest, ChaseFieldOfViewWidensWithSpeedUpToTheMaximum) {
  struct Case {
    Kinemo_Camera::TPSMode mode;
    float speed, fov;
  };
  // The expected values lie on 40 + 20 * min(|speed| / 250, 1): 125 km/h gives 50 in either
  // direction of travel, 250 gives 60, and 400 stays at 60.
  const Case cases[] = {
      {Kinemo_Camera::TPS2, 0, 40},    {Kinemo_Camera::TPS2, 125, 50}, {Kinemo_Camera::TPS2, -125, 50},
      {Kinemo_Camera::TPS2, 250, 60},  {Kinemo_Camera::TPS2, 400, 60}, {Kinemo_Camera::TPS3, 250, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Kinemo_Camera* camera = Camera();
    camera->tPSMode = c.mode;
    engine::vehicle::VehicleController* car = Car(true, true);
    camera->SetTarget(car);
    Drive(car, c.speed, 3);
    EXPECT_FLOAT_EQ(camera->targetFieldOfView, c.fov);
  }
}

TEST_F(CameraViewsTest, FirstChaseVariantAddsTheClampedInertiaToTheFieldOfView) {
  Kinemo_Camera* camera = Camera();
  camera->tPSMode = Kinemo_Camera::TPS1;
  // The flat curve returns 1 wherever it is sampled in its range, so its shape has no part in the
  // expected result.
  camera->accelerationCurve = engine::AnimationCurve::Constant(-100, 100, 1);
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  Drive(car, 250, 2);  // a sudden 250 km/h: far more inertia than the cap
  EXPECT_GT(camera->inertia, 12);
  // The 60 degrees of full speed plus the inertia capped at 12. The check before it proves that
  // the raw inertia is above the cap, otherwise 72 would not show any clamping.
  EXPECT_FLOAT_EQ(camera->targetFieldOfView, 72);
}

TEST_F(CameraViewsTest, ChaseViewTurnsAroundWhenReversingOrLookingBack) {
  struct Case {
    int direction;
    bool lookBack;
    // +1 behind the car looking forward, -1 in front looking back. The per-axis variant looks
    // back while either holds; the others turn twice when both do.
    float side, sidePerAxis;
  };
  // The first three cases expect the same from both variants. The last one tells them apart:
  // reversing while looking back is two half turns for TPS2, which ends behind the car again (1),
  // but a single turn for TPS3 (-1).
  const Case cases[] = {{1, false, 1, 1}, {-1, false, -1, -1}, {1, true, -1, -1}, {-1, true, 1, -1}};
  for (Kinemo_Camera::TPSMode mode : {Kinemo_Camera::TPS2, Kinemo_Camera::TPS3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "variant " << mode << " direction " << c.direction << " back " << c.lookBack);
      Kinemo_Camera* camera = Camera();
      camera->tPSMode = mode;
      camera->TPSRotationDamping = 0.9f;
      engine::vehicle::VehicleController* car = Car(true, true);
      car->direction = c.direction;
      camera->SetTarget(car);
      // Raised after the camera exists and has its target, and raised for false too, so a look
      // back held in the case before does not leak into this one.
      VehicleInputManager::OnLookBack.Raise(c.lookBack);
      Drive(car, 0, 120);
      // The car's forward axis, flipped for a view from the front. Both checks below use it, so
      // one pair of thresholds serves the two sides.
      const Vector3 forward = car->transform()->forward() * (mode == Kinemo_Camera::TPS3 ? c.sidePerAxis : c.side);
      EXPECT_GT(Flat(camera->transform()->forward(), forward), 0.9f);
      // Heading alone would also pass for a camera on the wrong side of the car. The offset from
      // camera to car must point the same way as the view and be longer than 5 along it.
      EXPECT_GT(Flat(car->transform()->position() - camera->transform()->position(), forward), 5);
      // Cameras of finished cases stay in the scene, so each is switched off before the next one
      // is made and takes over.
      camera->gameObject()->SetActive(false);
    }
  }
}

TEST_F(CameraViewsTest, SidewaysSpeedTiltsTheChaseViewUpToItsMaximum) {
  for (float vx : {4.0f, 10.0f, 25.0f}) {
    SCOPED_TRACE(vx);
    Kinemo_Camera* camera = Camera();
    engine::vehicle::VehicleController* car = MovingCar(Vector3(vx, 0, 0));
    camera->SetTarget(car);
    Drive(car, 0, 2);
    // Sideways speed counts up to 10 m/s: 4 gives 15 * 4 * 0.04 = 2.4 degrees, 10 gives 6, and 25
    // gives 6 as well.
    EXPECT_FLOAT_EQ(camera->TPSTiltAngle, 15 * std::min(vx, 10.0f) * 0.04f);
    camera->gameObject()->SetActive(false);
  }
}

TEST_F(CameraViewsTest, OccluderPullsTheChaseCameraInFrontOfIt) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  Drive(car, 0, 2);
  // The unobstructed distance has to be measured before the wall exists; the last check compares
  // against it.
  const float free = Vector3::Distance(camera->transform()->position(), car->transform()->position());
  auto* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(car->transform()->position() + Vector3(0, 0, -3));
  wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(20, 20, 0.2f));
  Drive(car, 0, 2);
  EXPECT_TRUE(camera->occluded);
  // The wall's centre is 3 behind the car and the wall is 0.2 thick, so its near face is at -2.9.
  // The camera stops 0.2 in front of that face, at -2.7 from the car.
  EXPECT_NEAR(camera->transform()->position().z, car->transform()->position().z - 2.9f + 0.2f, 1e-3);
  EXPECT_LT(Vector3::Distance(camera->transform()->position(), car->transform()->position()), free);
}

TEST_F(CameraViewsTest, OcclusionMovesTheFixedCameraAndEndsTheCinematicView) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  camera->ChangeCamera(Kinemo_Camera::FIXED);
  harness.Step();
  EXPECT_TRUE(engine::vehicle::VehicleFixedCamera::Instance()->canTrackNow);
  // The flag is set by hand in place of a real obstacle. The fixed camera answers by changing its
  // position once, and the flag must be cleared again, or the next frame would count as another
  // occlusion.
  camera->occluded = true;
  harness.Step();
  EXPECT_EQ(engine::vehicle::VehicleFixedCamera::Instance()->positionChanges, 1);
  EXPECT_FALSE(camera->occluded);

  camera->ChangeCamera(Kinemo_Camera::CINEMATIC);
  harness.Step();
  EXPECT_FALSE(engine::vehicle::VehicleFixedCamera::Instance()->canTrackNow);
  // The same flag has another outcome here: the cinematic view is given up and the camera falls
  // back to the chase view.
  camera->occluded = true;
  harness.Step();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
}

TEST_F(CameraViewsTest, HoodViewRollsInCornersOnlyWithDynamicsAndWhileTheHeadIsNotTurned) {
  struct Case {
    const char* name;
    bool dynamic, turnHead;
    float roll;
  };
  // 10 m/s sideways: a corner strong enough for 4 degrees of roll.
  const Case cases[] = {{"dynamic", true, false, -4}, {"no dynamics", false, false, 0}, {"head turned", true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kinemo_Camera* camera = Camera();
    // The switch carries the chase view's prefix, yet the hood roll obeys it too: without it the
    // same 10 m/s gives no roll.
    camera->TPSDynamic = c.dynamic;
    engine::vehicle::VehicleController* car = MovingCar(Vector3(10, 0, 0));
    camera->SetTarget(car);
    camera->ChangeCamera(Kinemo_Camera::FPS);
    Drive(car, 0, 1);
    // The drag comes after a frame in the hood view and with the orbit held, and the hold is kept
    // through the frames that follow, so the head is still turned when the roll is read.
    if (c.turnHead) {
      camera->orbitHolding = true;
      camera->OnDrag(engine::Vector2(300, 0));
    }
    Drive(car, 0, 180);
    // Read after 180 frames because the roll eases towards its value. Pitch must stay near zero in
    // all three cases, as the car has no forward motion or change of speed.
    EXPECT_NEAR(camera->hoodProceduralRoll, c.roll, 1e-2);
    EXPECT_NEAR(camera->hoodProceduralPitch, 0, 1e-3);
    camera->gameObject()->SetActive(false);
  }
}

TEST_F(CameraViewsTest, HoodViewLooksIntoTheDirectionOfTravelLessWhenReversing) {
  float yaw[2];
  for (int back = 0; back < 2; ++back) {
    Kinemo_Camera* camera = Camera();
    // Same sideways speed both times, with the forward part reversed in the second round, so a
    // difference in yaw comes from the direction of travel alone.
    engine::vehicle::VehicleController* car = MovingCar(Vector3(5, 0, back ? -10.0f : 10.0f));
    camera->SetTarget(car);
    camera->ChangeCamera(Kinemo_Camera::FPS);
    Drive(car, 0, 120);
    yaw[back] = camera->hoodProceduralYaw;
    camera->gameObject()->SetActive(false);
  }
  // atan2(5, 10) is 26.57 degrees between the car's nose and its travel, and three quarters of
  // that, about 19.9, reaches the view. Reversing leaves 0.15 of this, about 3 degrees.
  EXPECT_NEAR(yaw[0], std::atan2(5.0f, 10.0f) * engine::Mathf::Rad2Deg * 0.75f, 1e-2);
  EXPECT_NEAR(yaw[1], 0.15f * yaw[0], 1e-2);
}

TEST_F(CameraViewsTest, HoodHeadOrbitStopsAtItsLimits) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  camera->ChangeCamera(Kinemo_Camera::FPS);
  Drive(car, 0, 1);
  camera->orbitHolding = true;
  camera->OnDrag(engine::Vector2(2500, -2000));  // 250 degrees round, 200 up (the pitch stops at 70)
  Drive(car, 0, 60);
  const Vector3 look = camera->transform()->localRotation().eulerAngles();
  // The drag asks for 250 degrees, but the yaw ends at 160. The pitch in the view comes to 35,
  // half of the 70 at which the dragged pitch stops.
  EXPECT_NEAR(look.y, 160, 1e-2);
  EXPECT_NEAR(look.x, 35, 1e-2);
}

TEST_F(CameraViewsTest, HitEffectShowsOnTheMainCameraAndFadesAtItsSpeed) {
  // The tag makes this the camera on which the hit effect shows; the vehicle camera under test is
  // a separate object. The last part switches it off to prove that dependence.
  auto* main = GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  main->AddComponent<engine::render::Camera>();
  Kinemo_Camera* camera = Camera();
  camera->collisionPostVolume = GameObject::Create("Hit")->AddComponent<engine::render::Volume>();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  camera->ChangeCamera(Kinemo_Camera::FPS);
  Drive(car, 0, 1);
  engine::Collision collision;
  engine::ContactPoint contact;
  contact.normal = Vector3(1, 0, 0);
  collision.SetContacts(&contact, 1);
  // Contact normal and impulse lie on the x axis with opposite signs. The hit is raised as an
  // event, so no second body is needed.
  collision.impulse = Vector3(-200000, 0, 0);
  engine::vehicle::VehicleEvents::OnVehicleCollision.Raise(car, collision);
  Drive(car, 0, 60);
  EXPECT_NEAR(camera->collisionPostVolume->weight, 4, 1e-3);
  EXPECT_EQ(camera->collisionPosFps, Vector3(2, 0, 0));

  // With no active main camera the weight drops to 0 within one frame instead of fading on from 4.
  main->SetActive(false);
  Drive(car, 0, 1);
  EXPECT_FLOAT_EQ(camera->collisionPostVolume->weight, 0);
}

TEST_F(CameraViewsTest, CinematicViewTakesTheFieldOfViewOfTheShot) {
  auto* shot = GameObject::Create("Shot");
  // The shot has to sit under the cinematic camera, whose pivot the vehicle camera is later
  // parented to. Its 42 differs from the chase values, so the result can't be a leftover.
  shot->transform()->SetParent(engine::vehicle::VehicleCinematicCamera::Instance()->transform(), false);
  shot->AddComponent<Kinemo_FOVForCinematicCamera>()->FOV = 42;
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(Car(true, true));
  camera->ChangeCamera(Kinemo_Camera::CINEMATIC);
  harness.StepFrames(2);
  EXPECT_FLOAT_EQ(camera->targetFieldOfView, 42);
  EXPECT_EQ(camera->transform()->parent(), engine::vehicle::VehicleCinematicCamera::Instance()->pivot.get());
}

}  // namespace
