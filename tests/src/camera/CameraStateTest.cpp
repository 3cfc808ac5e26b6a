/*
 * Checks camera behaviour that builds up over time or depends on being switched on: fitting the
 * distance to the car's size, helmet and lens drops, toggling, the automatic view change and the
 * input events. Most tests build a camera and a car, link them with SetTarget and let the harness
 * run for a measured time. The expected distances follow from the fitting speed, so the durations
 * and the tolerances belong together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleEvents.h"
#include "input/VehicleInputManager.h"
#include "rendering/RainDropsSimulator.h"

namespace {

class CameraStateTest : public CameraTest {
 protected:
  /// A car whose body box has a largest half-size of `extent` metres.
  engine::vehicle::VehicleController* SizedCar(float extent) {
    engine::vehicle::VehicleController* car = Car(true, true);
    auto* body = GameObject::Create("Body");
    body->transform()->SetParent(car->transform(), false);
    // The box is given by its full size, hence 2 * extent. The other half-sizes are 0.5, so extent
    // must be at least that to be the largest.
    body->AddComponent<engine::render::Renderer>()->localBounds =
        engine::Bounds(Vector3::zero(), Vector3(1, 1, 2 * extent));
    return car;
  }
};

TEST_F(CameraStateTest, AutoFocusFitsTheChaseToTheCarAndANewTargetStopsTheRunningOne) {
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(SizedCar(5));  // fits toward 14.5 m at 4 m/s
  harness.StepSeconds(1);
  // The goal is 2.9 * 5 = 14.5 m. One second at 4 m/s covers 4 m, so the fit began near 6.5 m and
  // is still under way here.
  EXPECT_NEAR(camera->TPSDistance, 10.5f, 0.1f);
  camera->SetTarget(SizedCar(1));  // toward 2.9 m
  // From about 10.5 m, 1.5 s at 4 m/s takes off 6 m and leaves about 4.5 m.
  harness.StepSeconds(1.5f);
  // The first routine, left running, would have set 14.5 m at its end.
  EXPECT_NEAR(camera->TPSDistance, 4.5f, 0.15f);
  // The last 1.6 m need only 0.4 s, so the fit has ended and the value must be exact.
  harness.StepSeconds(1);
  EXPECT_FLOAT_EQ(camera->TPSDistance, 2.9f);
  EXPECT_FLOAT_EQ(camera->TPSHeight, 0.65f);
}

TEST_F(CameraStateTest, RemovingTheTargetEndsTheAutoFocus) {
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(SizedCar(5));
  harness.StepSeconds(1);
  camera->RemoveTarget();
  // Taken in the middle of the fit. Two more seconds would reach 14.5 m if the routine were still
  // running.
  const float distance = camera->TPSDistance;
  harness.StepSeconds(2);
  EXPECT_FLOAT_EQ(camera->TPSDistance, distance);
}

TEST_F(CameraStateTest, AutoFocusOverSeveralTransformsUsesTheSumOfTheirSizes) {
  Kinemo_Camera* camera = Camera();
  // Switched off before SetTarget, so only the routine started by hand below changes the distance.
  camera->TPSAutoFocus = false;
  camera->SetTarget(Car(true, true));
  engine::vehicle::VehicleController* a = SizedCar(1);
  engine::vehicle::VehicleController* b = SizedCar(2);
  camera->StartCoroutine(camera->AutoFocus(a->transform(), b->transform()));
  harness.StepSeconds(3.1f);
  // The sizes 1 and 2 add up to 3, which gives 8.7 m of distance and 1.95 m of height.
  EXPECT_FLOAT_EQ(camera->TPSDistance, 3 * 2.9f);
  EXPECT_FLOAT_EQ(camera->TPSHeight, 3 * 0.65f);
}

TEST_F(CameraStateTest, HelmetAndLensDropsShowInEveryViewButTheHood) {
  GameObject::Create("Rain")->AddComponent<RainDropsSimulator>();
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  auto* helmet = GameObject::Create("Helmet");
  car->GetComponentInChildren<Kinemo_HoodCamera>()->helmet = helmet;
  camera->SetTarget(car);
  // The hood view comes up twice with the wheel view between, so hiding and bringing back are both
  // tested in each direction.
  for (int mode : {int{Kinemo_Camera::FPS}, int{Kinemo_Camera::WHEEL}, int{Kinemo_Camera::FPS},
                   int{Kinemo_Camera::TPS}}) {
    SCOPED_TRACE(mode);
    camera->ChangeCamera(mode);
    harness.Step();
    EXPECT_EQ(helmet->activeSelf(), mode != Kinemo_Camera::FPS);
    EXPECT_EQ(RainDropsSimulator::Instance()->IsSimulated, mode != Kinemo_Camera::FPS);
  }
}

TEST_F(CameraStateTest, SwitchedOffCameraHidesItsRigAndStopsFollowing) {
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  camera->ToggleCamera(false);
  harness.Step();
  EXPECT_FALSE(camera->actualCamera->gameObject()->activeSelf());
  EXPECT_FALSE(camera->IsCameraActive());
  // The hood view would mount the camera on the car. While it is off the request is only kept, and
  // the step after switching on carries it out.
  camera->ChangeCamera(Kinemo_Camera::FPS);
  harness.Step();
  EXPECT_EQ(camera->transform()->parent(), nullptr);  // no reset while off

  camera->ToggleCamera(true);
  harness.Step();
  EXPECT_TRUE(camera->IsCameraActive());
  EXPECT_NE(camera->transform()->parent(), nullptr);
}

TEST_F(CameraStateTest, AutoChangeStepsTheCycleEveryTenSeconds) {
  Kinemo_Camera* camera = Camera();
  camera->useAutoChangeCamera = true;
  camera->SetTarget(Car(true, true));
  // 9.9 s is just short of the change and the next 0.2 s passes it, so exactly one step of the
  // cycle is seen.
  harness.StepSeconds(9.9f);
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
  harness.StepSeconds(0.2f);
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
}

TEST_F(CameraStateTest, ListensToTheCameraButtonsOnlyWhileEnabledAndAnnouncesItself) {
  // The handler is a plain function pointer and cannot capture, so the list has to be static. It
  // is cleared because a static outlives a repeated run of the test.
  static std::vector<engine::vehicle::VehicleCamera*> spawned;
  spawned.clear();
  engine::vehicle::VehicleEvents::OnCameraSpawned.Add(+[](engine::vehicle::VehicleCamera* c) { spawned.push_back(c); });
  Kinemo_Camera* camera = Camera();
  // The camera announces itself while it is being created, so the handler must be added before
  // Camera() is called.
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], camera);
  camera->SetTarget(Car(true, true));

  VehicleInputManager::OnChangedCamera.Raise();
  VehicleInputManager::OnLookBack.Raise(true);
  VehicleInputManager::OnHoldOrbit.Raise(true);
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  EXPECT_TRUE(camera->lookBackNow);
  EXPECT_TRUE(camera->orbitHolding);

  // If the camera still listened, the next press would move on to the wheel view and the look-back
  // flag would drop to false.
  camera->SetEnabled(false);
  VehicleInputManager::OnChangedCamera.Raise();
  VehicleInputManager::OnLookBack.Raise(false);
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  EXPECT_TRUE(camera->lookBackNow);
}

}  // namespace
