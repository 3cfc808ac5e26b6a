/*
 * Checks how the car's speed, the current view and the player's multiplier become the radius of a
 * blur component that lives in a volume's profile. SetUp wires volume, camera, car and blur
 * together, but the camera gets no target until a test calls SetTarget. Tests change the inputs,
 * run harness.Step() and read the radius from the component. Remap is tested apart, without an
 * engine.
 */
#include "camera/Kinemo_CameraBlur.h"

#include <gtest/gtest.h>

#include "camera/Kinemo_Camera.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/VehicleController.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class CameraBlurTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* volume = GameObject::Create("Volume")->AddComponent<engine::render::Volume>();
    component = volume->profile->Add<RadialBlurEffectVolumeComponent>();
    camera = GameObject::Create("Camera")->AddComponent<Kinemo_Camera>();
    car = GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
    // With the controller switched off, the tests can set car->speed by hand.
    car->SetEnabled(false);
    blur = GameObject::Create("Blur")->AddComponent<Kinemo_CameraBlur>();
    blur->volume = volume;
    blur->manager = camera;
    // Volume and manager are assigned after AddComponent, so this is the first step the blur runs
    // with both in place.
    harness.Step();
  }
  RadialBlurEffectVolumeComponent* component = nullptr;
  Kinemo_Camera* camera = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  Kinemo_CameraBlur* blur = nullptr;
};

TEST_F(CameraBlurTest, RadiusFollowsSpeedPerViewAndSetting) {
  struct Case {
    float speed;
    int mode;
    float multiplier, radius;
  };
  // The chase view ramps from 0 at 50 km/h to 0.5 at 150, so 100 gives 0.25 and 220 stays at 0.5.
  // The hood view is weaker, with 0.1 at 100. Reversing at 80 gives no blur, and a multiplier of 0
  // removes it in both views.
  const Case cases[] = {
      {30, Kinemo_Camera::TPS, 1, 0},     {50, Kinemo_Camera::TPS, 1, 0},
      {100, Kinemo_Camera::TPS, 1, 0.25f}, {150, Kinemo_Camera::TPS, 1, 0.5f},
      {220, Kinemo_Camera::TPS, 1, 0.5f},  {100, Kinemo_Camera::FPS, 1, 0.1f},
      {200, Kinemo_Camera::FPS, 1, 0.2f},  {-80, Kinemo_Camera::TPS, 1, 0},
      {100, Kinemo_Camera::TOP, 1, 0.25f}, {200, Kinemo_Camera::TPS, 0, 0},
      {200, Kinemo_Camera::FPS, 0, 0},
  };
  camera->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " km/h, view " << c.mode << ", x" << c.multiplier);
    car->speed = c.speed;
    camera->cameraMode_ = static_cast<Kinemo_Camera::CameraMode>(c.mode);
    // Current and last mode are kept equal, so the step tests the view itself and not a switch
    // into it.
    camera->lastCameraMode = c.mode;
    blur->multiplier = c.multiplier;
    harness.Step();
    EXPECT_FLOAT_EQ(component->radius.value, c.radius);
  }
}

TEST_F(CameraBlurTest, NoCarNoBlurAndDisablingClearsIt) {
  car->speed = 150;
  harness.Step();
  EXPECT_FLOAT_EQ(component->radius.value, 0);

  camera->SetTarget(car);
  harness.Step();
  EXPECT_FLOAT_EQ(component->radius.value, 0.5f);
  blur->SetEnabled(false);
  // Read without a step in between: disabling must clear the radius at once, since a disabled blur
  // gets no later update to do it.
  EXPECT_FLOAT_EQ(component->radius.value, 0);
  EXPECT_FALSE(component->IsActive());
}

TEST_F(CameraBlurTest, BlurOutlivesItsVolumeAndLogsWithoutAComponent) {
  engine::Object::DestroyImmediate(blur->volume->gameObject());
  // SetBlur still reaches the component after the volume's object is gone, so it must not go
  // through the volume to find it.
  blur->SetBlur(0.3f);
  EXPECT_FLOAT_EQ(component->radius.value, 0.3f);

  auto* bare = GameObject::Create("Bare")->AddComponent<Kinemo_CameraBlur>();
  // This volume's profile gets no blur component, and the step must report that in the log.
  bare->volume = GameObject::Create("Empty")->AddComponent<engine::render::Volume>();
  harness.Step();
  EXPECT_TRUE(log().Contains(engine::LogType::Error, "RadialBlur is null."));
}

TEST(CameraBlurRemap, MapsOneRangeOntoAnother) {
  EXPECT_FLOAT_EQ(Kinemo_CameraBlur::Remap(100, 50, 150, 0, 0.5f), 0.25f);
  // Remap does not clamp: (0 - 50) / 100 * 0.5 is -0.25. A caller that needs a floor or ceiling
  // has to apply it itself.
  EXPECT_FLOAT_EQ(Kinemo_CameraBlur::Remap(0, 50, 150, 0, 0.5f), -0.25f);
}

}  // namespace
