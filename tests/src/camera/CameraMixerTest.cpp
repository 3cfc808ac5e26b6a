/*
 * Checks that the mixer is muffled and boosted only while the hood view and the interior engine
 * sound coincide, and that it is put back when the component goes away. The test sets view and
 * sound flag, steps the engine and reads the parameters from the mixer group. The fixture shares
 * ownership of that group, so it can still be read after the component is destroyed.
 */
#include "camera/Kinemo_CameraMixer.h"

#include <gtest/gtest.h>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class CameraMixerTest : public test::EngineTest {
 protected:
  float Read(const char* name) const {
    // -1 is none of the expected values, so a failed read cannot pass for a real one.
    float value = -1;
    EXPECT_TRUE(group->audioMixer->GetFloat(name, value));
    return value;
  }
  std::shared_ptr<engine::audio::AudioMixerGroup> group = std::make_shared<engine::audio::AudioMixerGroup>();
};

TEST_F(CameraMixerTest, MuffledOnlyInTheHoodViewWithTheInteriorEngineSound) {
  struct Case {
    int mode;
    bool interior;
    float cutoff, gain;
  };
  auto* camera = GameObject::Create("Camera")->AddComponent<Kinemo_Camera>();
  auto* car = GameObject::Create("Car")->AddComponent<engine::vehicle::VehicleController>();
  car->SetEnabled(false);
  auto* sound = car->gameObject()->AddComponent<engine::vehicle::VehicleEngineSound>();
  camera->SetTarget(car);
  auto* mixer = GameObject::Create("Mixer")->AddComponent<Kinemo_CameraMixer>();
  mixer->target = camera;
  mixer->mixerGroup = group;
  // The muffled case comes first, so the next one also proves that the filter is lifted again when
  // only the sound flag changes.
  for (Case c : {Case{Kinemo_Camera::FPS, true, 3000, 1.5f}, Case{Kinemo_Camera::FPS, false, 22000, 1},
                 Case{Kinemo_Camera::TPS, true, 22000, 1}, Case{Kinemo_Camera::WHEEL, true, 22000, 1}}) {
    SCOPED_TRACE(testing::Message() << "view " << c.mode << (c.interior ? " inside" : " outside"));
    camera->cameraMode_ = static_cast<Kinemo_Camera::CameraMode>(c.mode);
    camera->lastCameraMode = c.mode;
    sound->interior = c.interior;
    harness.Step();
    EXPECT_FLOAT_EQ(Read("CutoffFreq"), c.cutoff);
    EXPECT_FLOAT_EQ(Read("Gain"), c.gain);
  }

  // The last case left interior true, so going back to the hood view muffles the mixer again.
  // Without this the values would already be open and the destruction below would prove nothing.
  camera->cameraMode_ = Kinemo_Camera::FPS;
  camera->lastCameraMode = Kinemo_Camera::FPS;
  harness.Step();
  engine::Object::DestroyImmediate(mixer->gameObject());
  EXPECT_FLOAT_EQ(Read("CutoffFreq"), 22000);
  EXPECT_FLOAT_EQ(Read("Gain"), 1);
}

}  // namespace
