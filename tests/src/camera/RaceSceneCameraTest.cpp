/*
 * Loads a real race scene, lets the car accelerate under full throttle and checks what the
 * camera's helpers make of it: the speed blur drawn in the frame, the stored view settings, and
 * the sound heard from the hood. LoadAndDriveTo is the common start, and stored preferences are
 * written before it so that the scene starts with them. Blur is judged by the rendered frame and
 * not by component fields, which covers the way from the car's speed to the draw call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameScenes.h"
#include "RenderPipelineSetup.h"
#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraBlur.h"
#include "camera/Kinemo_CameraMixer.h"
#include "camera/Kinemo_CameraSettings.h"
#include "camera/Kinemo_CameraSettingsHelper.h"
#include "camera/RadialBlurEffectVolumeComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputComponent.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "race/LN_UIOptionsHandler.h"
#include "traffic/LN_TrafficPooling.h"
#include "support/EngineTest.h"

namespace {

using engine::PlayerPrefs;
using namespace engine::render;

// The first map's race scene as the game loads it, with the game's pipeline.
class RaceSceneCameraTest : public test::EngineTest {
 protected:
  // Returns null when no player appears or the speed is not reached within the step limits, so
  // callers assert on the result first. The pipeline and the scenes are set up before the load,
  // and the traffic data is cleared before the first step. A target of 0 is met by a standing car,
  // which suits tests that just need the scene running.
  engine::vehicle::VehicleController* LoadAndDriveTo(float kmh) {
    RenderPipelineSetup::Install();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow(2);
    LN_TrafficPooling::Instance()->trafficCarData = nullptr;
    LN_GamePlayHandler* race = LN_GamePlayHandler::Instance();
    if (!harness.StepUntil([&] { return static_cast<bool>(race->player); }, 120)) return nullptr;
    engine::vehicle::VehicleController* car = race->player->CarController();
    engine::vehicle::DriverInputs full;
    full.throttleInput = 1;
    // The override is switched on before the inputs are handed over, so the full throttle counts
    // in place of the player's own controls. It is left on, and the car keeps accelerating while a
    // test steps further.
    car->InputComponent()->overridePlayerInputs = true;
    car->InputComponent()->OverrideInputs(full);
    if (!harness.StepUntil([&] { return car->speed >= kmh; }, 60 * 30)) return nullptr;
    harness.Step();
    return car;
  }
  /// The radius the blur pass drew the main camera's frame with; none without the pass.
  static std::optional<float> DrawnRadius() {
    return RenderPipelineSetup::DrawnBlurRadius(FrameRenderer::Render(*Camera::main()));
  }
};

TEST_F(RaceSceneCameraTest, TheSceneDrawsTheSpeedBlurTheCarsSpeedAsks) {
  engine::vehicle::VehicleController* car = LoadAndDriveTo(80);
  ASSERT_NE(car, nullptr);
  auto* blur = engine::GameObject::Find("Camera Effects")->GetComponent<Kinemo_CameraBlur>();
  ASSERT_NE(blur, nullptr);
  const std::optional<float> radius = DrawnRadius();
  ASSERT_TRUE(radius.has_value());
  EXPECT_GT(*radius, 0);
  // The last late update's speed; the car has moved on a step since.
  EXPECT_NEAR(*radius, blur->BlurFor(car->speed, false), 0.01f);
  // The blur component reports a missing effect as an error, and a scene wired correctly must not
  // log it.
  EXPECT_FALSE(log().Contains(engine::LogType::Error, "RadialBlur is null."));
}

TEST_F(RaceSceneCameraTest, BlurSwitchedOffInTheSettingsDrawsNothing) {
  // Stored before the scene loads. The speed is the same 80 at which the test above finds a radius
  // above 0, so a missing pass here is due to the setting.
  PlayerPrefs::SetFloat("CBlur", 0);
  ASSERT_NE(LoadAndDriveTo(80), nullptr);
  EXPECT_FALSE(DrawnRadius().has_value());
}

TEST_F(RaceSceneCameraTest, PauseOptionsShowTheViewsSlidersAndSaveEveryChange) {
  // The general settings had switched the blur off.
  PlayerPrefs::SetFloat("CBlur", 0);
  ASSERT_NE(LoadAndDriveTo(0), nullptr);
  auto* menu = engine::GameObject::Find("Pause Menu")->GetComponent<LN_UIOptionsHandler>();
  // The race is paused first and the options are opened from the pause menu, as a player would
  // reach them. The panel is looked up after that and gets one frame to show the sliders of the
  // current view.
  LN_GamePlayHandler::Instance()->Paused();
  menu->OptionsMenu(true);
  auto* panel = menu->optionsMenu->GetComponentInChildren<Kinemo_CameraSettingsHelper>();
  ASSERT_NE(panel, nullptr);
  harness.Step();
  ASSERT_EQ(Kinemo_CameraSettings::Instance()->camera->cameraMode(), Kinemo_Camera::TPS);
  EXPECT_TRUE(panel->tps->activeSelf());
  EXPECT_FALSE(panel->fps->activeSelf());

  // No frame is stepped between the slider and the checks: a change must reach both the stored
  // preferences and the live camera at once.
  panel->pitch->SetValue(12);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamPitch", 0), 12);
  EXPECT_FLOAT_EQ(Kinemo_CameraSettings::Instance()->camera->TPSPitch, 12);
  // The fallback of 1 is chosen to differ from the expected 0, so a key that was not stored would
  // fail. After the reset the fallback is 0 and the expected value 1, for the same reason.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CBlur", 1), 0) << "every key is stored, the blur as it was";
  // Reset brings back every default, the blur switched on again.
  panel->ResetValues();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamPitch", 0), Kinemo_CameraSettings::DefaultPitch);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CBlur", 0), 1);
  // The slider has to follow the reset too, otherwise the panel would show 12 while the camera
  // uses the default.
  EXPECT_FLOAT_EQ(panel->pitch->value(), Kinemo_CameraSettings::DefaultPitch);
}

}  // namespace

namespace {

TEST_F(RaceSceneCameraTest, FromTheHoodTheCarSoundsFromInsideAndTheMixIsMuffled) {
  engine::vehicle::VehicleController* car = LoadAndDriveTo(0);
  ASSERT_NE(car, nullptr);
  auto* camera = Kinemo_CameraSettings::Instance()->camera.get();
  auto* mixer = engine::GameObject::Find("Camera Effects")->GetComponent<Kinemo_CameraMixer>();
  ASSERT_TRUE(mixer && mixer->mixerGroup);
  struct Case {
    Kinemo_Camera::CameraMode mode;
    bool interior;
    float cutoff;
  };
  // The hood comes first and the chase view second, so the second round also proves that the
  // interior sound and the muffling are undone. A cutoff of 3000 takes away the high tones; 22000
  // is above what people hear and leaves the mix open.
  for (Case c : {Case{Kinemo_Camera::FPS, true, 3000}, Case{Kinemo_Camera::TPS, false, 22000}}) {
    SCOPED_TRACE(c.mode);
    // The current and the last mode are written together, so the next frame finds no difference
    // between them and the view is simply in place.
    camera->cameraMode_ = c.mode;
    camera->lastCameraMode = c.mode;
    // The sound switches late in one frame, the mix follows it in the next.
    harness.Step();
    harness.Step();
    ASSERT_NE(car->EngineSoundComponent(), nullptr);
    EXPECT_EQ(car->EngineSoundComponent()->interior, c.interior);
    // Starts at 0, which neither case expects, so the value compared below must have come from the
    // mixer.
    float cutoff = 0;
    ASSERT_TRUE(mixer->mixerGroup->audioMixer->GetFloat("CutoffFreq", cutoff));
    EXPECT_FLOAT_EQ(cutoff, c.cutoff);
  }
}

}  // namespace
