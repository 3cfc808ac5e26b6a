/*
 * Checks the steering presets and the settings object that holds them: the speed-dependent
 * sharpness, the global sensitivity multiplier, the choice of the active preset and the defaults
 * used without an asset. Behavior::sensitivityMultiplier is static and Kinemo_Settings::Instance()
 * hands out one shared object, so a change made through either is seen by every user.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/DataPaths.h"
#include "engine/data/PlayerPrefs.h"
#include "settings/SettingsManager.h"
#include "support/EngineTest.h"
#include "vehicle/Kinemo_Settings.h"

namespace {

using Behavior = Kinemo_Settings::BehaviorType;

class Kinemo_SettingsTest : public test::EngineTest {};

TEST_F(Kinemo_SettingsTest, ANewPresetSteersFasterAsTheCarGetsFaster) {
  Behavior preset;
  // The result is 1 divided by the curve's angle at that speed: 40 at rest, 20 at 50, 11 at 100
  // and 5 at 200. Beyond the last key the angle stays at 5.
  struct Case {
    float speed, sharpness;
  } cases[] = {{0, 1 / 40.0f}, {50, 1 / 20.0f}, {100, 1 / 11.0f}, {200, 1 / 5.0f}, {300, 1 / 5.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(preset.GetSharpnessMultiplier(c.speed), c.sharpness) << c.speed;
  preset.steeringCurvePower = 4;  // squares the ratio
  EXPECT_FLOAT_EQ(preset.GetSharpnessMultiplier(200), 1 / 25.0f);
  preset.steeringCurve = {{0, 0}};
  EXPECT_EQ(preset.GetSharpnessMultiplier(10), 0) << "a zero angle holds the steering, it does not blow up";
}

TEST_F(Kinemo_SettingsTest, TheSensitivityMultiplierScalesEveryPresetsSteeringSpeeds) {
  Behavior a, b;
  b.inputSensitivity = 3;
  // Set on the type, so it reaches both presets. The getters apply it, 6 x 2 = 12 and 9 x 2 = 18,
  // and the stored fields do not change.
  Behavior::sensitivityMultiplier = 2;
  EXPECT_FLOAT_EQ(a.InputSensitivity(), 12);
  EXPECT_FLOAT_EQ(a.InputGravity(), 18);
  EXPECT_FLOAT_EQ(b.InputSensitivity(), 6);
  EXPECT_FLOAT_EQ(a.buttonInputSensitivity, 6) << "the button rates stay raw";
}

TEST_F(Kinemo_SettingsTest, TheShippedAssetSelectsItsFirstPreset) {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  ASSERT_NE(settings->SelectedBehaviorType(), nullptr);
  EXPECT_EQ(settings->SelectedBehaviorType(), &settings->behaviorTypes[0]);
  EXPECT_EQ(Kinemo_Settings::Instance(), settings) << "loaded once";
  // One past the last preset yields null instead of an access out of range.
  settings->behaviorSelectedIndex = static_cast<int>(settings->behaviorTypes.size());
  EXPECT_EQ(settings->SelectedBehaviorType(), nullptr);
  settings->behaviorSelectedIndex = 0;
  settings->overrideBehavior = false;
  EXPECT_EQ(settings->SelectedBehaviorType(), nullptr);
  settings->SetMobileControllerEnabled(false);
  EXPECT_TRUE(settings->mobileControllerEnabled());
}

TEST_F(Kinemo_SettingsTest, AMissingAssetLogsOnceAndServesTheDefaults) {
  // Must come before the first Instance() call, because the settings are loaded once and then
  // kept.
  engine::DataPaths::SetAssetsDir(dataDir());
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  Kinemo_Settings::Instance();
  EXPECT_EQ(log().Count(engine::LogType::Error), 1);
  EXPECT_TRUE(settings->useNewInputSystem);
  EXPECT_FLOAT_EQ(settings->gyroSensitivity, 2.5f);
  EXPECT_EQ(settings->KinemoLayer, "Kinemo_Vehicle");
  ASSERT_NE(settings->SelectedBehaviorType(), nullptr);
  EXPECT_EQ(settings->SelectedBehaviorType()->behaviorName, "New Behavior");
  EXPECT_FLOAT_EQ(settings->SelectedBehaviorType()->inputGravity, 9);
}

TEST_F(Kinemo_SettingsTest, TheControlsSensitivitySettingStoresAndScales) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  // One call has to update the stored preference, the static multiplier and the gyro sensitivity
  // together.
  settings->SetControlsSens(2);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ContrSens"), 2);
  EXPECT_FLOAT_EQ(Behavior::sensitivityMultiplier, 2);
  EXPECT_FLOAT_EQ(Kinemo_Settings::Instance()->gyroSensitivity, 7);
}

}  // namespace
