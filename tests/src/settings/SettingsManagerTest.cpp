/*
 * Tests SettingsManager from its setters to the systems they drive, along with the helpers it
 * leans on, QualityTiers and RefreshRates. A setter stores its choice in PlayerPrefs and passes it
 * on to rendering, vehicle, audio, haptics or the display. A quality change also pulls reflections
 * and blur down on lower tiers. Opening the settings screen shows the stored values, and with
 * firstScene set it applies them too. Preferences are read with defaults such as -1 that the
 * setters would not have written, so a missing key cannot pass for a stored 0.
 */
#include "settings/SettingsManager.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/render/Bloom.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Vignette.h"
#include "engine/render/Volume.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaException.h"
#include "engine/services/FrameRatePlugin.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleParticles.h"
#include "haptics/Haptics.h"
#include "input/TouchControlsPolicy.h"
#include "settings/FrameDependentMotionBlur.h"
#include "settings/QualityTiers.h"
#include "settings/RefreshRates.h"
#include "settings/VolumesList.h"
#include "support/EngineTest.h"
#include "ui/FpsCounter.h"
#include "ui/ToggleGroupIndexer.h"
#include "vehicle/Kinemo_Settings.h"

using engine::AndroidJavaBridge;
using engine::GameObject;
using engine::JavaValue;
using engine::PlayerPrefs;
using engine::render::DeviceInfo;
using engine::render::QualitySettings;
using engine::render::Shader;
using engine::vehicle::MobileController;
using engine::vehicle::VehicleApi;

namespace {

// Has to match the class name used by the manager exactly: it is compared with the recorded Java
// call and is also the key under which a failing answer is registered.
constexpr const char* kFrameRateHelper = "com.Halvorn.MoonlaneMultiplayer.FrameRateHelper";

// Gives the frame rate plugin a list of display rates. It has to run before the manager reads
// them, and a test that skips it covers the path without the plugin.
void OfferRates(std::vector<float> rates) { engine::services::FrameRatePlugin::Install(std::move(rates)); }

// A choice group of `count` toggles, each with a label under it, on a child of `parent`.
ToggleGroupIndexer* AddChoice(GameObject& parent, const char* name, int count) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform());
  auto* group = go->AddComponent<ToggleGroupIndexer>();
  for (int i = 0; i < count; ++i) {
    GameObject* item = GameObject::Create(std::string(name) + std::to_string(i));
    item->transform()->SetParent(go->transform());
    // The position in this list is the choice's index, so toggles[i] stands for value i of the
    // setting.
    group->toggles.emplace_back(item->AddComponent<engine::Toggle>());
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(item->transform());
    // The label must sit below the toggle, because the screen writes texts such as "90" to it and
    // the test finds it with GetComponentInChildren.
    label->AddComponent<engine::Text>();
  }
  return group;
}

class SettingsManagerTest : public test::EngineTest {
 protected:
  // Wires no choice groups or sliders, so tests built on it also require the setters to work while
  // those fields are empty.
  SettingsManager* Manager() {
    return engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  }

  /// The settings screen with its choice groups wired, built as a scene would hold it.
  SettingsManager* Screen(bool firstScene) {
    return engine::InstantiateAs<SettingsManager>(engine::Prefab{"Settings", [firstScene](GameObject& root) {
      auto* manager = root.AddComponent<SettingsManager>();
      manager->firstScene = firstScene;
      manager->language = AddChoice(root, "Language", 2);
      manager->units = AddChoice(root, "Units", 2);
      manager->fpsCounter = AddChoice(root, "FpsCounter", 2);
      // Quality has one toggle for each tier from 0 to 5. Fps also has six, which is more than the
      // rates on offer in these tests, so spare ones have to be hidden.
      manager->quality = AddChoice(root, "Quality", 6);
      manager->reflectionQuality = AddChoice(root, "Reflections", 3);
      manager->reflectionGroup = manager->reflectionQuality->gameObject()->AddComponent<engine::CanvasGroup>();
      manager->fps = AddChoice(root, "Fps", 6);
      manager->blur = AddChoice(root, "Blur", 2);
      manager->autoMaxQuality = AddChoice(root, "AutoMax", 2);
      manager->behaviour = AddChoice(root, "Behaviour", 3);
      manager->controls = AddChoice(root, "Controls", 3);
      manager->transmission = AddChoice(root, "Transmission", 2);
      manager->sensitivity = root.AddComponent<engine::Slider>();
      manager->sensitivity->SetMaxValue(3);
      manager->generalSound = GameObject::Create("Sound")->AddComponent<engine::Slider>();
      // The slider works on the scale of VolGen, 0 to 100, so a stored 40 shows as 40 while the
      // listener gets 0.4.
      manager->generalSound->SetMaxValue(100);
    }});
  }
};

TEST_F(SettingsManagerTest, SelectedQualityIsStoredTierElseDeviceDefault) {
  DeviceInfo::SetGraphicsDeviceName("Vexa G42");
  EXPECT_EQ(SettingsManager::GetSelectedQuality(), 1);
  PlayerPrefs::SetInt("Quality", 4);
  // A stored tier wins even above the device's maximum: 4 is returned although MaxDeviceQuality is
  // 2.
  EXPECT_EQ(SettingsManager::GetSelectedQuality(), 4);
  EXPECT_EQ(SettingsManager::DefaultDeviceQuality(), 1);
  EXPECT_EQ(SettingsManager::MaxDeviceQuality(), 2);
}

// One tier with the keyword and the 0 or 1 flags that SetQuality must leave behind for it.
struct TierRow {
  int tier;
  const char* keyword;
  int rainShaders, rainDrops, lowQualityDrops, windshield;
};

TEST_F(SettingsManagerTest, SetQualityStoresTheTierFlagsAndKeyword) {
  // Two neighbouring tiers share a keyword. Windshield rain starts at tier 2, while rain shaders
  // and drops start at 3, where the low quality drops end.
  const TierRow rows[] = {
      {0, "_QUALITY_LOW", 0, 0, 1, 0},    {1, "_QUALITY_LOW", 0, 0, 1, 0},
      {2, "_QUALITY_MEDIUM", 0, 0, 1, 1}, {3, "_QUALITY_MEDIUM", 1, 1, 0, 1},
      {4, "_QUALITY_HIGH", 1, 1, 0, 1},   {5, "_QUALITY_HIGH", 1, 1, 0, 1},
  };
  for (const auto& row : rows) {
    // Starting afresh keeps a flag or keyword of the previous row from satisfying this one.
    Restart();
    engine::Debug::SilenceSink();
    Manager()->SetQuality(row.tier);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.tier);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), row.tier);
    EXPECT_EQ(PlayerPrefs::GetInt("PellanGraphicsQuality", -1), row.tier);
    // Comparing the whole list also proves that no second quality keyword is enabled.
    EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{row.keyword}) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainShaders", -1), row.rainShaders) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainDrops", -1), row.rainDrops) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseLowQualityRainDrops", -1), row.lowQualityDrops) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainWindshield", -1), row.windshield) << row.tier;
  }
}

TEST_F(SettingsManagerTest, WindshieldRainNeedsComputeShaders) {
  DeviceInfo::SetSupportsComputeShaders(false);
  // Tier 5 stores 1 when compute shaders are there, so the 0 comes from the missing support alone.
  Manager()->SetQuality(5);
  EXPECT_EQ(PlayerPrefs::GetInt("UseRainWindshield", -1), 0);
}

TEST_F(SettingsManagerTest, LowerTiersForceReflectionsAndBlurOff) {
  auto* manager = Manager();
  manager->SetQuality(4);
  manager->SetReflectionQuality(2);
  EXPECT_EQ(PlayerPrefs::GetInt("ReflQuality", -1), 2);
  // Reflections survive on tier 4 but are reset to 0 on 3. The old choice is overwritten, not just
  // hidden.
  manager->SetQuality(3);
  EXPECT_EQ(PlayerPrefs::GetInt("ReflQuality", -1), 0);

  manager->SetBlur(1);
  EXPECT_EQ(PlayerPrefs::GetInt("BlurSet", -1), 1);
  // Tier 1 clears both blur keys, the choice and its float amount. On tier 2 the same SetBlur(1)
  // is kept, with an amount of 1.
  manager->SetQuality(1);
  EXPECT_EQ(PlayerPrefs::GetInt("BlurSet", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("CBlur", -1.0f), 0.0f);
  manager->SetQuality(2);
  manager->SetBlur(1);
  EXPECT_EQ(PlayerPrefs::GetFloat("CBlur", -1.0f), 1.0f);
}

TEST_F(SettingsManagerTest, TierSwitchesEffectsParticlesAndTheScreensChoices) {
  auto profile = std::make_shared<engine::render::VolumeProfile>();
  auto* bloom = profile->Add<engine::render::Bloom>();
  auto* aberration = profile->Add<engine::render::ChromaticAberration>();
  auto* vignette = profile->Add<engine::render::Vignette>();
  // Starts switched off so that the later check proves SetQuality turned it on.
  bloom->active = false;
  VolumesList::Instance().profiles.push_back(profile);
  OfferRates({60});
  auto* screen = Screen(false);

  screen->SetQuality(4);
  screen->SetReflectionQuality(2);
  EXPECT_TRUE(bloom->active);
  EXPECT_FALSE(aberration->active);
  EXPECT_TRUE(vignette->active);
  EXPECT_EQ(engine::vehicle::VehicleParticles::amountMultiplier, 1.0f);
  EXPECT_TRUE(screen->reflectionGroup->interactable());
  // A maximum of -1 means no limit.
  EXPECT_EQ(screen->blur->MaxAllowed(), -1);

  // One tier lower, the reflection group must be reset, locked and dimmed in one call. The
  // vignette goes off too, and particles drop from 1 to 0.65.
  screen->SetQuality(3);
  EXPECT_EQ(PlayerPrefs::GetInt("ReflQuality", -1), 0);
  EXPECT_EQ(screen->reflectionQuality->ActiveIndex, 0);
  EXPECT_FALSE(screen->reflectionGroup->interactable());
  EXPECT_EQ(screen->reflectionGroup->alpha(), 0.5f);
  EXPECT_FALSE(vignette->active);
  EXPECT_EQ(engine::vehicle::VehicleParticles::amountMultiplier, 0.65f);

  screen->SetBlur(1);
  // Set by hand so that the false checked below has to come from SetQuality.
  FrameDependentMotionBlur::Enabled = true;
  screen->SetQuality(1);
  EXPECT_EQ(PlayerPrefs::GetInt("BlurSet", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("CBlur", -1.0f), 0.0f);
  EXPECT_EQ(screen->blur->ActiveIndex, 0);
  // The limit excludes its own index: with 1, toggle 0 stays usable and toggle 1 is locked. A
  // limit of 2 therefore leaves both blur choices open.
  EXPECT_EQ(screen->blur->MaxAllowed(), 1);
  EXPECT_FALSE(screen->blur->toggles[1]->interactable());
  EXPECT_FALSE(FrameDependentMotionBlur::Enabled);
}

TEST_F(SettingsManagerTest, SettersStoreTheirKeysAndReachTheirConsumers) {
  auto* manager = Manager();
  ASSERT_TRUE(Corvane::Haptics::Enabled());  // read once: the setter must switch it, not the preference
  manager->SetUnits(1);
  manager->SetFpsCounter(1);
  manager->SetBehaviour(2);
  manager->SetControls(2);
  manager->SetTransmission(1);
  // The preference loses the fraction but the listener does not: 37.9 is stored as 37 and played
  // at 0.379.
  manager->SetSound(37.9f);
  // Anything but 0 counts as on for this setting, so 3 is stored as 1.
  manager->SetPhotoAutoMaxQuality(3);
  manager->SetVibration(0);
  manager->SetHideTouchControls(0);

  EXPECT_EQ(PlayerPrefs::GetInt("Units", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("FpsCounter", -1), 1);
  EXPECT_TRUE(FpsCounter::debugMode);
  EXPECT_EQ(PlayerPrefs::GetInt("SelBehav", -1), 2);
  EXPECT_EQ(SettingsManager::SelectedBehaviour, 2);
  EXPECT_EQ(VehicleApi::behavior(), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Controls", -1), 2);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::Gyro);
  EXPECT_EQ(Kinemo_Settings::Instance()->mobileController, MobileController::Gyro);
  EXPECT_EQ(PlayerPrefs::GetInt("SelTrans", -1), 1);
  EXPECT_EQ(Kinemo_Settings::Instance()->transmissionType, TransmissionType::Manual);
  EXPECT_EQ(PlayerPrefs::GetInt("VolGen", -1), 37);
  EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.379f);
  EXPECT_EQ(PlayerPrefs::GetInt("AutoMaxQuality", -1), 1);
  EXPECT_TRUE(SettingsManager::PhotoAutoMaxQuality());
  EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -1), 0);
  EXPECT_FALSE(SettingsManager::VibrationEnabled());
  EXPECT_FALSE(Corvane::Haptics::Enabled());
  EXPECT_FALSE(GameInput::TouchControlsPolicy::AutoHide());

  const std::pair<int, MobileController> schemes[] = {
      {0, MobileController::TouchScreen}, {1, MobileController::SteeringWheel}, {7, MobileController::TouchScreen}};
  for (auto [index, scheme] : schemes) {
    manager->SetControls(index);
    EXPECT_EQ(Kinemo_Settings::Instance()->mobileController, scheme) << index;
  }
  manager->SetTransmission(0);
  EXPECT_EQ(Kinemo_Settings::Instance()->transmissionType, TransmissionType::Automatic);
  // Converting NaN to int is undefined in C++, so the setter has to catch it first. The expected
  // result is a stored 0.
  manager->SetSound(std::nanf(""));
  EXPECT_EQ(PlayerPrefs::GetInt("VolGen", -1), 0);
}

TEST_F(SettingsManagerTest, LanguageOutsideTheLocaleListIsStoredAndFallsBackToTheFirstLocale) {
  auto* manager = Manager();
  manager->SetLanguage(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Language", -7), 1);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->code, "ru");

  const std::string first = engine::LocalizationSettings::AvailableLocales().front().code;
  // The list has two locales, so 2 is the first index past its end. -1 is left out because it has
  // a meaning of its own, checked below.
  for (int bad : {2, -2}) {
    // Going back to "ru" makes the fallback visible as a change, and clearing the log makes the
    // error belong to this index.
    manager->SetLanguage(1);
    log().Clear();
    manager->SetLanguage(bad);
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -7), bad);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "Selected locale is outside of range.")) << bad;
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->code, first) << bad;
  }
  manager->SetLanguage(1);
  manager->SetLanguage(-1);
  EXPECT_EQ(PlayerPrefs::GetInt("Language", -7), 1) << "-1 follows the device and writes nothing";
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->code, "ru");
}

// near60 is the index in the filled list, not the offered one, that a 60 Hz request should find.
struct RatesRow {
  std::vector<float> offered;
  std::vector<float> filled;
  int near60;
};

// A rate 2.5 away still counts as 60: {120, 62.5} gains 30 but no 60. The filled list is sorted
// when something was added, while {59.94, 30} lacks nothing and keeps its order.
TEST(RefreshRatesTest, ThirtyAndSixtyAreAddedOnlyWhenMissing) {
  const RatesRow rows[] = {
      {{48, 90, 120}, {30, 48, 60, 90, 120}, 2},
      {{59.94f, 30}, {59.94f, 30}, 0},
      {{}, {30, 60}, 1},
      {{120, 62.5f}, {30, 62.5f, 120}, 1},
      {{57.5f}, {30, 57.5f}, 1},
  };
  for (const auto& row : rows) {
    auto filled = RefreshRates::Filled(row.offered);
    EXPECT_EQ(filled, row.filled);
    EXPECT_EQ(RefreshRates::IndexNear(filled, 60), row.near60);
  }
}

TEST_F(SettingsManagerTest, FrameRateIsTruncatedAndAskedOfTheDisplay) {
  OfferRates({59.94f, 30});
  auto* manager = Manager();
  // Drops the calls made while the manager was created, so the count of 2 belongs to SetFps.
  AndroidJavaBridge::ClearCalls();
  manager->SetFps(0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 59);
  ASSERT_EQ(AndroidJavaBridge::Calls().size(), 2u);
  EXPECT_EQ(AndroidJavaBridge::Calls()[1], (engine::JavaCall{kFrameRateHelper, "setFrameRate", {JavaValue{59}}}));
  EXPECT_EQ(engine::services::FrameRatePlugin::requestedRate(), 59);

  // Index 9 is past the two rates. It is stored as given, but the last rate, 30, is the one used.
  manager->SetFps(9);
  EXPECT_EQ(PlayerPrefs::GetInt("Framerate", -1), 9);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);

  // The display request now throws. The target was 30 before, so reading 59 afterwards proves that
  // the failure is logged and does not stop the engine's own setting.
  AndroidJavaBridge::RegisterStatic(kFrameRateHelper, "setFrameRate", [](const std::vector<JavaValue>&) -> JavaValue {
    throw engine::AndroidJavaException("no activity");
  });
  manager->SetFps(0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 59);
  EXPECT_TRUE(log().Contains("Failed to set frame rate: no activity"));
}

TEST_F(SettingsManagerTest, WithoutThePluginTheDisplaysRateIsOffered) {
  // The rate is a fraction, 90000 / 1001 = 89.91, and must not be rounded to 90 on the way.
  DeviceInfo::SetRefreshRate(90000, 1001);
  auto rates = SettingsManager::GetRefreshRates();
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_FLOAT_EQ(rates[0], 89.91009f);
  EXPECT_EQ(SettingsManager::GetRefreshRatesFilled(), (std::vector<float>{30, 60, rates[0]}));
}

TEST_F(SettingsManagerTest, ScreenShowsStoredValuesAndOnlyTheStartSceneAppliesThem) {
  DeviceInfo::SetGraphicsDeviceName("Vexa G42");
  OfferRates({48, 90, 120});
  PlayerPrefs::SetInt("Units", 1);
  PlayerPrefs::SetInt("Controls", 1);
  PlayerPrefs::SetInt("VolGen", 40);

  // Opening the screen outside the start scene fills the widgets and writes the AutoMaxQuality
  // default, but leaves the frame rate and controller alone.
  auto* shown = Screen(false);
  EXPECT_EQ(PlayerPrefs::GetInt("AutoMaxQuality", -1), 0);
  EXPECT_EQ(shown->units->ActiveIndex, 1);
  EXPECT_EQ(shown->quality->ActiveIndex, 1);
  // The filled rates are 30, 48, 60, 90 and 120, so 60 is at index 2, 90 at index 3, and the sixth
  // toggle has no rate and is hidden.
  EXPECT_EQ(shown->fps->ActiveIndex, 2);
  EXPECT_EQ(shown->controls->ActiveIndex, 1);
  EXPECT_EQ(shown->generalSound->value(), 40.0f);
  EXPECT_EQ(shown->quality->MaxAllowed(), -1);
  EXPECT_FALSE(shown->fps->toggles[5]->gameObject()->activeSelf());
  EXPECT_EQ(shown->fps->toggles[3]->gameObject()->GetComponentInChildren<engine::Text>()->text(), "90");
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::TouchScreen);

  Screen(true);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(VehicleApi::mobileController(), MobileController::SteeringWheel);
  EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(), 0.4f);
  // The default is -7 because -1 is a real argument for SetLanguage. Opening either screen stores
  // no language.
  EXPECT_EQ(PlayerPrefs::GetInt("Language", -7), -7);
}

TEST_F(SettingsManagerTest, ShaderKeywordFollowsEveryLevelChangeOnce) {
  QualitySettings::SetQualityLevel(0);
  SettingsManager::InitShaderQuality();
  // The second call must not subscribe again, or a level change would be handled twice.
  SettingsManager::InitShaderQuality();
  EXPECT_TRUE(Shader::IsKeywordEnabled("_QUALITY_LOW"));
  EXPECT_EQ(QualitySettings::activeQualityLevelChanged.count(), 1);

  // The level changes without SetQuality here, so the keyword can follow it through the
  // subscription alone.
  QualitySettings::SetQualityLevel(4);
  EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{"_QUALITY_HIGH"});
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{"_QUALITY_MEDIUM"});
}

// Tier numbers below 0 or above 5 must not index past the table. For blur, the limit is 1 on tier
// 1, 2 on tier 2 and gone from tier 3.
TEST(QualityTiersTest, TiersOutsideTheTableCountAsTheTop) {
  EXPECT_EQ(QualityTiers::ShaderQuality(-1), 2);
  EXPECT_EQ(QualityTiers::ShaderQuality(6), 2);
  EXPECT_STREQ(QualityTiers::ShaderQualityKeyword(7), "_QUALITY_HIGH");
  const float amounts[] = {0.0f, 0.0f, 0.4f, 0.65f, 1.0f, 1.15f};
  for (int tier = 0; tier < 6; ++tier) EXPECT_EQ(QualityTiers::TyreParticleAmount(tier), amounts[tier]);
  EXPECT_EQ(QualityTiers::TyreParticleAmount(9), 1.15f);
  EXPECT_EQ(QualityTiers::BlurMaxAllowed(1), 1);
  EXPECT_EQ(QualityTiers::BlurMaxAllowed(2), 2);
  EXPECT_EQ(QualityTiers::BlurMaxAllowed(3), -1);
}

}  // namespace
