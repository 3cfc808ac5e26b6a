/*
 * Checks the way camera preferences travel: from the store, or from defaults, into the settings
 * object and on to camera, shake and blur, and from the panel's sliders back into the store. The
 * settings apply their values on activation, so a test writes PlayerPrefs before it calls
 * Settings(). The panel helper is not handed the settings object by the tests, so a settings
 * object has to exist before a panel is created.
 */
#include "camera/Kinemo_CameraSettings.h"

#include <gtest/gtest.h>

#include "camera/Kinemo_Camera.h"
#include "camera/Kinemo_CameraBlur.h"
#include "camera/Kinemo_CameraSettingsHelper.h"
#include "camera/Kinemo_CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The list has to grow with the settings, or a new key goes unchecked when one slider move must
// store them all.
const char* const kAllKeys[] = {"CamHeight",    "CamDistance2",   "CamPitch",       "CamDinamics", "CamRotation",
                                "CamShake",     "CamFov2",        "CBlur",          "CamHeightFps", "CamDistanceFps",
                                "CamDinamicsFps", "CamShakeFps", "CamFovFps"};

class CameraSettingsTest : public test::EngineTest {
 protected:
  /// Settings wired to a camera, shake and blur, created the way a race scene creates them.
  Kinemo_CameraSettings* Settings() {
    auto* go = GameObject::Create("CameraSettings");
    // Kept inactive while it is wired, so start-up runs at SetActive(true) with camera, shake and
    // blur already assigned.
    go->SetActive(false);
    auto* settings = go->AddComponent<Kinemo_CameraSettings>();
    camera = GameObject::Create("Camera")->AddComponent<Kinemo_Camera>();
    shake = GameObject::Create("Shake")->AddComponent<Kinemo_CameraShake>();
    blur = GameObject::Create("Blur")->AddComponent<Kinemo_CameraBlur>();
    settings->camera = camera;
    settings->cameraShake = shake;
    settings->cameraBlur = blur;
    go->SetActive(true);
    return settings;
  }
  // The wide range keeps the values used here, such as 8 and 12, from being clamped by the slider.
  engine::Slider* Slider() {
    auto* slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
    slider->SetMinValue(-200);
    slider->SetMaxValue(200);
    return slider;
  }
  Kinemo_Camera* camera = nullptr;
  Kinemo_CameraShake* shake = nullptr;
  Kinemo_CameraBlur* blur = nullptr;
};

TEST_F(CameraSettingsTest, CreationAppliesDefaultsAndStoredValuesToCameraShakeAndBlur) {
  // Only these three keys are stored before creation. The other values checked below are the
  // defaults.
  PlayerPrefs::SetFloat("CamFov2", 150);
  PlayerPrefs::SetFloat("CBlur", 0);
  PlayerPrefs::SetFloat("CamShakeFps", 0.5f);
  Kinemo_CameraSettings* settings = Settings();
  EXPECT_EQ(Kinemo_CameraSettings::Instance(), settings);
  EXPECT_FLOAT_EQ(camera->TPSMinimumFOV, 150);
  EXPECT_FLOAT_EQ(camera->TPSMaximumFOV, 160);
  EXPECT_FLOAT_EQ(camera->TPSHeightCorrection, -0.15f);
  EXPECT_FLOAT_EQ(camera->TPSDistanceCorrection, -1.05f);
  EXPECT_FLOAT_EQ(camera->TPSPitch, 8);
  EXPECT_FLOAT_EQ(camera->dinamicsMultiplier, 1.3f);
  EXPECT_FLOAT_EQ(camera->TPSRotationDamping, 0.35f);
  EXPECT_FLOAT_EQ(camera->FovFps, 80);
  EXPECT_FLOAT_EQ(shake->multiplier, 1);
  // The hood view's shake has its own key: it takes the stored 0.5 while the chase shake stays at
  // 1.
  EXPECT_FLOAT_EQ(shake->multiplierFps, 0.5f);
  EXPECT_FLOAT_EQ(blur->multiplier, 0);

  settings->ResetValues();
  settings->ApplyParams();
  // The default maximum is 25 above the minimum, 65 and 90. The same gap above 150 would give 175,
  // yet 160 is expected earlier, so the maximum has a ceiling.
  EXPECT_FLOAT_EQ(camera->TPSMinimumFOV, 65);
  EXPECT_FLOAT_EQ(camera->TPSMaximumFOV, 90);
}

TEST_F(CameraSettingsTest, MovingOneSliderStoresAllThirteenValues) {
  Settings();
  auto* panel = GameObject::Create("Panel");
  // Inactive until its sliders are set, so that activation can fill them and start listening. Only
  // two sliders are assigned, so the helper must cope with the others being null.
  panel->SetActive(false);
  auto* helper = panel->AddComponent<Kinemo_CameraSettingsHelper>();
  helper->pitch = Slider();
  helper->fovMin = Slider();
  panel->SetActive(true);
  EXPECT_FLOAT_EQ(helper->pitch->value(), 8);

  helper->pitch->SetValue(12);
  // One move has to write the settings that have no slider on this panel as well.
  for (const char* key : kAllKeys) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamPitch"), 12);
  EXPECT_FLOAT_EQ(camera->TPSPitch, 12);

  // Without listeners a disabled panel neither saves nor applies.
  panel->SetActive(false);
  helper->pitch->SetValue(3);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamPitch"), 12);
}

TEST_F(CameraSettingsTest, PanelResetSwitchesTheBlurBackOn) {
  // Both stored values differ from the defaults, 1 and 8, so the reset is visible in the store.
  PlayerPrefs::SetFloat("CBlur", 0);
  PlayerPrefs::SetFloat("CamPitch", 20);
  Settings();
  auto* helper = GameObject::Create("Panel")->AddComponent<Kinemo_CameraSettingsHelper>();
  helper->ResetValues();
  // The fallback of -1 makes a missing key fail. The reset must write the defaults, not just erase
  // the stored values.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CBlur", -1), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CamPitch", -1), 8);
  // The test never calls ApplyParams here, so the panel's reset has to reach the blur by itself.
  EXPECT_FLOAT_EQ(blur->multiplier, 1);
}

TEST_F(CameraSettingsTest, PanelShowsTheSlidersOfTheCurrentViewOnly) {
  Settings();
  auto* helper = GameObject::Create("Panel")->AddComponent<Kinemo_CameraSettingsHelper>();
  helper->tps = GameObject::Create("Tps");
  helper->fps = GameObject::Create("Fps");
  struct Case {
    int mode;
    bool tps, fps;
  };
  // The two slider groups belong to the chase and hood views. The wheel and top views have none,
  // so both groups must be hidden there.
  for (Case c : {Case{Kinemo_Camera::TPS, true, false}, Case{Kinemo_Camera::FPS, false, true},
                 Case{Kinemo_Camera::WHEEL, false, false}, Case{Kinemo_Camera::TOP, false, false}}) {
    SCOPED_TRACE(c.mode);
    camera->cameraMode_ = static_cast<Kinemo_Camera::CameraMode>(c.mode);
    harness.Step();
    EXPECT_EQ(helper->tps->activeSelf(), c.tps);
    EXPECT_EQ(helper->fps->activeSelf(), c.fps);
  }
}

}  // namespace
