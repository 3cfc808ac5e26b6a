/*
 * Checks how speed, view and the player's multiplier set the amplitude and frequency of the camera
 * rig's noise. SetUp builds the scene without a target. One test then follows a car through a
 * table of speeds and views, and the other runs without a car.
 */
#include "camera/Kinemo_CameraShake.h"

#include <gtest/gtest.h>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRigNoise.h"
#include "engine/vehicle/VehicleController.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class CameraShakeTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = GameObject::Create("Camera")->AddComponent<Kinemo_Camera>();
    GameObject* rig = GameObject::Create("Rig");
    GameObject* noiseObject = GameObject::Create("Noise");
    // The noise sits on a child of the rig, and the shake is given only the rig, so it must look
    // below it.
    noiseObject->transform()->SetParent(rig->transform(), false);
    noise = noiseObject->AddComponent<engine::render::CameraRigNoise>();
    car = GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
    car->SetEnabled(false);
    GameObject* go = GameObject::Create("Shake");
    // Inactive until manager and cam are assigned, so that start-up finds both.
    go->SetActive(false);
    shake = go->AddComponent<Kinemo_CameraShake>();
    shake->manager = camera;
    shake->cam = rig;
    go->SetActive(true);
  }
  Kinemo_Camera* camera = nullptr;
  engine::render::CameraRigNoise* noise = nullptr;
  engine::vehicle::VehicleController* car = nullptr;
  Kinemo_CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, GainsFollowSpeedPerViewAndPreference) {
  struct Case {
    float speed;
    int mode;
    float multiplier, amplitude, frequency;
  };
  // In the chase view 100 km/h lies halfway: 0.25 between 0 and 0.5, and 0.35 between 0.2 and 0.5.
  // Hood and wheel views shake less but at the same frequency. Reversing counts as slow. A
  // multiplier of 0 stops the amplitude but only halves the frequency, from 0.2 to 0.1 and from
  // 0.5 to 0.25.
  const Case cases[] = {
      {40, Kinemo_Camera::TPS, 1, 0, 0.2f},        {100, Kinemo_Camera::TPS, 1, 0.25f, 0.35f},
      {200, Kinemo_Camera::TPS, 1, 0.5f, 0.5f},    {-120, Kinemo_Camera::TPS, 1, 0, 0.2f},
      {100, Kinemo_Camera::FPS, 1, 0.1f, 0.35f},   {200, Kinemo_Camera::WHEEL, 1, 0.2f, 0.5f},
      {200, Kinemo_Camera::TOP, 1, 0.5f, 0.5f},    {40, Kinemo_Camera::TPS, 0, 0, 0.1f},
      {200, Kinemo_Camera::TPS, 0, 0, 0.25f},      {200, Kinemo_Camera::FPS, 0, 0, 0.25f},
  };
  camera->SetTarget(car);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " km/h, view " << c.mode << ", x" << c.multiplier);
    car->speed = c.speed;
    camera->cameraMode_ = static_cast<Kinemo_Camera::CameraMode>(c.mode);
    camera->lastCameraMode = c.mode;
    // Both multipliers get the same value, so each row holds whichever of the two its view reads.
    shake->multiplier = shake->multiplierFps = c.multiplier;
    harness.Step();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, c.amplitude);
    EXPECT_FLOAT_EQ(noise->frequencyGain, c.frequency);
  }
}

TEST_F(CameraShakeTest, WithoutACarTheShakeStopsAndKeepsItsFrequency) {
  // 0.42 is not a frequency the speed table produces, so any write in the step would show.
  noise->frequencyGain = 0.42f;
  harness.Step();
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
  EXPECT_FLOAT_EQ(noise->frequencyGain, 0.42f);
}

}  // namespace
