#include "camera/Kinemo_Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/Kinemo_HoodCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/CameraRig.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

namespace {

class CameraTest : public test::EngineTest {
 protected:
  /// A car (its physics left out) with the mounts asked for.
  engine::vehicle::VehicleController* Car(bool hood, bool wheel) {
    auto* go = GameObject::Create("Car");
    go->transform()->SetPosition(Vector3(3, 0, 900));
    auto* car = go->AddComponent<engine::vehicle::VehicleController>();
    car->SetEnabled(false);
    if (hood) Mount<Kinemo_HoodCamera>(go, "Hood");
    if (wheel) Mount<engine::vehicle::VehicleWheelCamera>(go, "Wheel");
    return car;
  }
  template <class T>
  static void Mount(GameObject* car, const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(car->transform(), false);
    go->transform()->SetLocalPosition(Vector3(0, 1, 0.5f));
    go->AddComponent<T>();
  }
  Kinemo_Camera* Camera() {
    auto* go = GameObject::Create("Camera");
    GameObject::Create("Rig")->transform()->SetParent(go->transform(), false);
    go->transform()->GetChild(0)->gameObject()->AddComponent<engine::render::CameraRig>();
    return go->AddComponent<Kinemo_Camera>();
  }
};

TEST_F(CameraTest, CycleSkipsViewsThatAreOffOrThatTheCarCannotShowAndSavesEachStep) {
  struct Case {
    const char* name;
    bool hood, wheel, top;
    std::vector<int> modes;  // after each press
  };
  const Case cases[] = {
      {"all views", true, true, true, {1, 2, 3, 4, 5, 0, 1}},
      {"no top view", true, true, false, {1, 2, 3, 4, 0, 1}},
      {"no mounts", false, false, false, {3, 4, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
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
  camera->useHoodCameraMode = camera->useWheelCameraMode = camera->useFixedCameraMode = false;
  camera->useCinematicCameraMode = false;
  camera->SetTarget(Car(true, true));
  for (int i = 0; i < 3; ++i) camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
  EXPECT_EQ(PlayerPrefs::GetInt(Kinemo_Camera::kModeKey, -1), 0);
}

TEST_F(CameraTest, SavedHoodViewComesBackAndTheCycleRestartsAtItsFirstPosition) {
  PlayerPrefs::SetInt(Kinemo_Camera::kModeKey, Kinemo_Camera::FPS);
  Kinemo_Camera* camera = Camera();
  camera->SetTarget(Car(true, true));
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::FPS);
  camera->ChangeCamera();
  EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::WHEEL);
}

TEST_F(CameraTest, SavedViewTheCarCannotShowFallsBackToTheChaseView) {
  for (int saved : {int{Kinemo_Camera::FPS}, int{Kinemo_Camera::WHEEL}, 9, -1}) {
    SCOPED_TRACE(saved);
    PlayerPrefs::SetInt(Kinemo_Camera::kModeKey, saved);
    Kinemo_Camera* camera = Camera();
    camera->SetTarget(Car(false, false));
    EXPECT_EQ(camera->cameraMode(), Kinemo_Camera::TPS);
    EXPECT_EQ(camera->transform()->parent(), nullptr);
  }
}

TEST_F(CameraTest, ResetMountsTheCameraAndSetsTheLensPerView) {
  struct Case {
    int mode;
    float fov, nearClip;
    bool mounted;
  };
  const Case cases[] = {
      {Kinemo_Camera::TPS, 40, 0.1f, false},  {Kinemo_Camera::FPS, 80, 0.08f, true},
      {Kinemo_Camera::WHEEL, 60, 0.1f, true}, {Kinemo_Camera::CINEMATIC, 30, 0.1f, false},
      {Kinemo_Camera::TOP, 10, 0.1f, false},
  };
  Kinemo_Camera* camera = Camera();
  engine::vehicle::VehicleController* car = Car(true, true);
  camera->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    camera->ChangeCamera(c.mode);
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
  camera->transform()->SetPosition(Vector3(1.5f, 2.25f, 893.5f));
  const Vector3 before = camera->transform()->position() - car->transform()->position();
  const Vector3 shift(0, 0, -1000);

  car->transform()->SetPosition(car->transform()->position() + shift);
  engine::vehicle::VehicleCamera* asRegistered = camera;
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
    EXPECT_EQ(camera->transform()->localPosition(), local);
  }
}

}  // namespace
