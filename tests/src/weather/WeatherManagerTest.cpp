/*
 * Checks how the weather manager turns saved preferences and scene settings into fog, a rain
 * quality tier and a storm's strike probability, and how the settings panel writes slider values
 * back. Most tests put the preferences, the scene fog and the storm in place first, because the
 * manager reads and applies them while it is being made. The panel tests then make a panel on top
 * of that manager, move its sliders and look at the preferences, the manager and the storm
 * together. Reads with a default of -1 tell a missing key from a stored 0.
 */
#include "weather/WeatherManager.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Shader.h"
#include "engine/ui/Slider.h"
#include "src/weather/WeatherTestScene.h"
#include "support/EngineTest.h"
#include "weather/WeatherSettingsUI.h"

namespace {

using engine::PlayerPrefs;
using engine::render::RenderSettings;
using Weather::WeatherManager;
using Quality = WeatherManager::RainQualityEnum;

class WeatherManagerTest : public test::EngineTest {};

TEST_F(WeatherManagerTest, RainThickensTheSceneFogByTheCurvedAmount) {
  // The fog runs in a straight line from the scene's density to a thickest one, by the curved rain
  // held between 0 and 1. For scene fog 0.001 the thickest is 0.008, so a curved rain of 0.1 gives
  // 0.001 + 0.1 * 0.007 = 0.0017.
  const struct {
    float sceneFog;
    engine::AnimationCurve curve;
    float rain, curved, fog;
  } table[] = {
      {0.001f, engine::AnimationCurve::Linear(0, 0, 1, 1), 1, 1, 0.008f},    // eight times the thinnest fog
      {0.015f, engine::AnimationCurve::Linear(0, 0, 1, 1), 1, 1, 0.0375f},   // two and a half times the thickest
      {0.001f, engine::AnimationCurve::Linear(0, 0, 1, 1), 0.5f, 0.5f, 0.0045f},
      {0.001f, engine::AnimationCurve::Linear(0, 0, 0.3f, 0.1f), 0.3f, 0.1f, 0.0017f},
      {0.001f, engine::AnimationCurve::Linear(0, 0, 1, 2), 1, 2, 0.008f},    // curved above 1 counts as 1
      {0.001f, engine::AnimationCurve::Linear(0, 0, 1, -1), 1, -1, 0.001f},  // below 0 as 0
      {0.008f, engine::AnimationCurve::Linear(0, 0, 1, 1), 0, 0, 0.008f},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(testing::Message() << "scene fog " << c.sceneFog << ", rain " << c.rain);
    // The density has to be in place before the manager is made, since the manager takes what it
    // finds as the scene's own fog.
    RenderSettings::SetFogDensity(c.sceneFog);
    PlayerPrefs::SetFloat(WeatherManager::RainKey, c.rain);
    WeatherManager* weather = test::MakeWeather(true, c.curve);
    EXPECT_FLOAT_EQ(weather->Rain(), c.rain);
    EXPECT_FLOAT_EQ(weather->RainCurved(), c.curved);
    EXPECT_NEAR(weather->WeatherFogDensity(), c.fog, 1e-6f);
    EXPECT_NEAR(RenderSettings::fogDensity(), c.fog, 1e-6f);
    // Destroyed at once, so that the next row makes its manager with no earlier one alive.
    engine::Object::DestroyImmediate(weather->gameObject());
  }
}

TEST_F(WeatherManagerTest, WithoutACurveTheCurvedRainKeepsItsValue) {
  RenderSettings::SetFogDensity(0.001f);
  WeatherManager* weather = test::MakeWeather(true, std::nullopt);
  weather->SetRain(0.7f);
  EXPECT_FLOAT_EQ(weather->Rain(), 0.7f);
  // The curved value, not the plain one, drives the fog: it stays 0 without a curve, so rain of
  // 0.7 leaves the density alone.
  EXPECT_FLOAT_EQ(weather->RainCurved(), 0);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.001f);
}

TEST_F(WeatherManagerTest, TheRainQualityTierComesFromTheGraphicsFlags) {
  // Both flags count only when exactly 1: drops at 2 turns the tier off, and low at 2 gives High.
  // A scene without rain is Off whatever the flags say.
  const struct {
    int drops, low;
    bool rainAllowed;
    Quality tier;
  } table[] = {
      {1, 1, true, Quality::Low},  {1, 0, true, Quality::High}, {0, 1, true, Quality::Off},
      {2, 1, true, Quality::Off},  {1, 2, true, Quality::High}, {1, 1, false, Quality::Off},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(testing::Message() << "drops " << c.drops << ", low " << c.low << ", rain " << c.rainAllowed);
    PlayerPrefs::SetInt("UseRainDrops", c.drops);
    PlayerPrefs::SetInt("UseLowQualityRainDrops", c.low);
    WeatherManager* weather = test::MakeWeather(c.rainAllowed);
    EXPECT_EQ(weather->RainQuality(), c.tier);
    // The tier writes the low flag back and switches the low-quality shaders.
    EXPECT_EQ(PlayerPrefs::GetInt("UseLowQualityRainDrops", -1), c.tier == Quality::Low ? 1 : 0);
    EXPECT_EQ(engine::render::Shader::IsKeywordEnabled("_LOW_QUALITY_RAIN"), c.tier == Quality::Low);
    engine::Object::DestroyImmediate(weather->gameObject());
  }
}

TEST_F(WeatherManagerTest, AManagerTakesTheSavedWeatherAndHandsTheLightningToTheStorm) {
  auto* storm = test::MakeStorm();
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.8f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.7f);
  // The storm exists by now, so making the manager is enough to pass the saved 0.7 on to it.
  WeatherManager* weather = test::MakeWeather(true);
  EXPECT_EQ(WeatherManager::Instance(), weather);
  EXPECT_FLOAT_EQ(weather->Rain(), 0.8f);
  EXPECT_FLOAT_EQ(weather->Lighting(), 0.7f);
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.7f);
  // The lightning reaches the storm only when applied.
  weather->SetLighting(0.2f);
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.7f);
  weather->ApplyParams();
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.2f);
}

TEST_F(WeatherManagerTest, AManagerWithoutRainIgnoresTheSavedWeatherAndSilencesTheStorm) {
  auto* storm = test::MakeStorm();
  // Starting from 1 shows that the 0 found later was written by the manager.
  storm->SetStrikeProbability(1);
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.8f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.7f);
  PlayerPrefs::SetInt("UseRainDrops", 1);
  PlayerPrefs::SetInt("UseLowQualityRainDrops", 1);
  WeatherManager* weather = test::MakeWeather(false);
  EXPECT_EQ(weather->RainQuality(), Quality::Off);
  EXPECT_EQ(PlayerPrefs::GetInt("UseLowQualityRainDrops", -1), 0);
  EXPECT_EQ(weather->Lighting(), 0);
  EXPECT_EQ(storm->strikeProbability(), 0);
  // With rain not allowed the setter has no effect, so SaveParams() below stores 0 over the saved
  // 0.8.
  weather->SetRain(0.9f);
  EXPECT_EQ(weather->Rain(), 0);
  EXPECT_EQ(weather->RainCurved(), 0);
  weather->SaveParams();
  EXPECT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey, -1), 0);
}

TEST_F(WeatherManagerTest, ASceneWithoutAManagerGetsOneWithoutRainThatStillTakesTheSavedLightning) {
  auto* storm = test::MakeStorm();
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.8f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.7f);
  RenderSettings::SetFogDensity(0.002f);
  // No manager exists yet, so this call creates one; the second call at the end returns the same
  // object. Unlike a manager set up with rainAllowed false, this one keeps the saved lightning.
  WeatherManager* weather = WeatherManager::Instance();
  EXPECT_EQ(weather->gameObject()->name(), "WeatherManager");
  EXPECT_FALSE(weather->rainAllowed);
  EXPECT_EQ(weather->Rain(), 0);
  EXPECT_EQ(weather->RainCurved(), 0);
  EXPECT_FLOAT_EQ(weather->Lighting(), 0.7f);
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.7f);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.002f) << "no curve, so no thicker fog";
  EXPECT_EQ(WeatherManager::Instance(), weather);
}

TEST_F(WeatherManagerTest, ResettingSetsTheDefaultsWithoutSavingOrApplying) {
  auto* storm = test::MakeStorm();
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.9f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.6f);
  WeatherManager* weather = test::MakeWeather(true);
  // Only the manager's own values change here: the preferences keep 0.9 and 0.6, and the storm
  // keeps 0.6 until the values are applied.
  weather->ResetValues();
  EXPECT_FLOAT_EQ(weather->Rain(), 0.5f);
  EXPECT_FLOAT_EQ(weather->Lighting(), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey), 0.9f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::LightingKey), 0.6f);
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.6f);
}

TEST_F(WeatherManagerTest, DisablingTheManagerLeavesTheRainFogWithoutTheClosedSpaceFactor) {
  RenderSettings::SetFogDensity(0.001f);
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 1);
  WeatherManager* weather = test::MakeWeather(true);
  // A density the manager did not compute, so finding 0.008 afterwards proves that disabling wrote
  // the rain fog again.
  RenderSettings::SetFogDensity(0.5f);
  weather->SetEnabled(false);
  EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.008f);
}

// The settings panel: two sliders on a panel that wakes when the screen shows it.
class WeatherSettingsUITest : public test::EngineTest {
 protected:
  // Builds the panel while its object is inactive, so that both sliders are assigned before it
  // wakes and fills them from the manager. Tests make the manager first for that reason.
  Weather::WeatherSettingsUI* MakePanel() {
    engine::GameObject* go = engine::GameObject::Create("Weather Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<Weather::WeatherSettingsUI>();
    // Looping over the addresses of the fixture's pointers lets the tests reach the same sliders
    // as the panel.
    for (auto* slider : {&rain, &lighting}) {
      engine::GameObject* child = engine::GameObject::Create("Slider");
      child->transform()->SetParent(go->transform(), false);
      *slider = child->AddComponent<engine::Slider>();
    }
    panel->rain = rain;
    panel->lighting = lighting;
    go->SetActive(true);
    return panel;
  }
  engine::Slider* rain = nullptr;
  engine::Slider* lighting = nullptr;
};

TEST_F(WeatherSettingsUITest, MovingOnlyTheLightningSliderAlsoRewritesTheRain) {
  auto* storm = test::MakeStorm();
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.3f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.1f);
  WeatherManager* weather = test::MakeWeather(true);
  MakePanel();
  EXPECT_FLOAT_EQ(rain->value(), 0.3f);
  EXPECT_FLOAT_EQ(lighting->value(), 0.1f);
  // Rain changed behind the panel's back, not saved: the panel's rain slider wins.
  weather->SetRain(0.9f);
  // With the key gone, the 0.3 read below can only come from the panel's save, which writes both
  // sliders whichever one moved.
  PlayerPrefs::DeleteKey(WeatherManager::RainKey);
  lighting->SetValue(0.6f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey, -1), 0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::LightingKey, -1), 0.6f);
  EXPECT_FLOAT_EQ(weather->Rain(), 0.3f);
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.6f);
  rain->SetValue(0.8f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey, -1), 0.8f);
  EXPECT_FLOAT_EQ(weather->Rain(), 0.8f);
}

TEST_F(WeatherSettingsUITest, TheResetButtonSavesTheDefaultsAndSilencesTheStorm) {
  auto* storm = test::MakeStorm();
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.9f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.8f);
  test::MakeWeather(true);
  auto* panel = MakePanel();
  EXPECT_FLOAT_EQ(storm->strikeProbability(), 0.8f);
  // Unlike the manager's own ResetValues(), the panel's also saves and applies, so the defaults
  // reach the preferences and the storm falls silent.
  panel->ResetValues();
  EXPECT_FLOAT_EQ(rain->value(), 0.5f);
  EXPECT_FLOAT_EQ(lighting->value(), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey, -1), 0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::LightingKey, -1), 0);
  EXPECT_EQ(storm->strikeProbability(), 0);
}

TEST_F(WeatherSettingsUITest, WhereTheSceneHasNoRainTheSlidersShowNothingAndCannotBeMoved) {
  PlayerPrefs::SetFloat(WeatherManager::RainKey, 0.9f);
  PlayerPrefs::SetFloat(WeatherManager::LightingKey, 0.8f);
  test::MakeWeather(false);
  auto* panel = MakePanel();
  EXPECT_EQ(rain->value(), 0);
  EXPECT_EQ(lighting->value(), 0);
  EXPECT_FALSE(rain->interactable());
  EXPECT_FALSE(lighting->interactable());
  // Setting the value from code works on a slider that can't be moved by hand, so the preference
  // staying at 0.8 shows that the panel isn't listening.
  lighting->SetValue(0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::LightingKey, -1), 0.8f);
  // Hidden and shown again, the panel still listens to nothing.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  lighting->SetValue(0.2f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::LightingKey, -1), 0.8f);
}

TEST_F(WeatherSettingsUITest, AHiddenPanelNoLongerSavesItsSliders) {
  test::MakeWeather(true);
  auto* panel = MakePanel();
  panel->gameObject()->SetActive(false);
  rain->SetValue(0.4f);
  // The missing key also shows that neither making the manager nor waking the panel saves anything
  // by itself.
  EXPECT_FALSE(PlayerPrefs::HasKey(WeatherManager::RainKey));
  panel->gameObject()->SetActive(true);
  rain->SetValue(0.7f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WeatherManager::RainKey, -1), 0.7f);
}

}  // namespace
