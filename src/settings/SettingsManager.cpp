/*
 * Connects the settings controls, the stored preferences and the engine. Awake fills the controls
 * from the preferences without raising their events, and in the start scene it then runs the
 * setters to put the values into effect. A setter typically stores its choice and passes it to the
 * engine, the vehicle package or a shared settings object. The quality tier sits above the
 * reflection and blur choices: SetQuality stores it first, then runs both through their setters,
 * which read the tier back and cap the choice.
 */
#include "settings/SettingsManager.h"

#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/math/Mathf.h"
#include "engine/render/Bloom.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Vignette.h"
#include "engine/render/Volume.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleParticles.h"
#include "haptics/Haptics.h"
#include "input/TouchControlsPolicy.h"
#include "progression/AdReports.h"
#include "account/DistanceProgress.h"
#include "settings/DeviceGraphicsSettings.h"
#include "settings/FrameDependentMotionBlur.h"
#include "settings/MobileControllerSwitch.h"
#include "settings/QualityTiers.h"
#include "settings/RefreshRates.h"
#include "settings/VolumesList.h"
#include "ui/FpsCounter.h"
#include "ui/ToggleGroupIndexer.h"
#include "vehicle/Kinemo_Settings.h"

using engine::PlayerPrefs;
using engine::vehicle::MobileController;

int SettingsManager::SelectedBehaviour = 0;

namespace {

// A function-local static is built on first use, so the slot works whatever the order in which
// static objects are initialised.
std::unique_ptr<DeviceGraphicsSettings>& DeviceSettingsSlot() {
  static std::unique_ptr<DeviceGraphicsSettings> settings;
  return settings;
}

// The variable exists only so that its initialiser registers the reset callback at load. The reset
// destroys the device settings, so a reference kept from DeviceSettings() dangles afterwards; call
// it again instead. The stored preferences are not touched.
const bool registered = engine::OnReset([] {
  DeviceSettingsSlot().reset();
  SettingsManager::SelectedBehaviour = 0;
});

constexpr const char* kPlayGamesPcFeature = "com.google.android.play.feature.HPE_EXPERIENCE";
// Looked up by name at run time, so a renamed or missing Java class shows up as an exception in
// GetRefreshRates and SetFps, not as a build error.
constexpr const char* kFrameRateHelper = "com.Halvorn.MoonlaneMultiplayer.FrameRateHelper";

// Shows a value without running the setter behind the control. A screen that lacks the control
// leaves the reference unset and is passed over.
void ShowChoice(const engine::Ref<ToggleGroupIndexer>& group, int index) {
  if (group) group->SetValueWithoutNotify(index);
}

// Effects of every profile the tier switches: bloom always on, aberration off, vignette from tier 4.
void ApplyTierEffects(int tier) {
  for (const auto& profile : VolumesList::Instance().profiles) {
    if (!profile) continue;
    // Each effect is optional: a profile that lacks one keeps its other effects and is still
    // processed.
    if (auto* bloom = profile->TryGet<engine::render::Bloom>()) bloom->active = true;
    if (auto* aberration = profile->TryGet<engine::render::ChromaticAberration>()) aberration->active = false;
    if (auto* vignette = profile->TryGet<engine::render::Vignette>()) vignette->active = QualityTiers::Vignette(tier);
  }
}

}  // namespace

DeviceGraphicsSettings& SettingsManager::DeviceSettings() {
  auto& slot = DeviceSettingsSlot();
  if (!slot) slot = std::make_unique<DeviceGraphicsSettings>();
  return *slot;
}

int SettingsManager::DefaultDeviceQuality() { return DeviceSettings().DefaultQuality(); }

int SettingsManager::MaxDeviceQuality() { return DeviceSettings().MaxAllowedQuality(); }

int SettingsManager::GetSelectedQuality() {
  // The default is an argument, so it is worked out on each call, even when a tier is stored, and
  // the first call creates the device settings. Reading does not store the default.
  return PlayerPrefs::GetInt(SettingsManager::QualityKey, DefaultDeviceQuality());
}

bool SettingsManager::IsGooglePlayGamesPC() {
  try {
    return engine::render::DeviceInfo::HasSystemFeature(kPlayGamesPcFeature);
  } catch (...) {
    return false;
  }
}

int SettingsManager::GetShaderQuality(int tier) { return QualityTiers::ShaderQuality(tier); }

std::string SettingsManager::GetShaderQualityKeyword(int level) { return QualityTiers::ShaderQualityKeyword(level); }

void SettingsManager::SetShaderQuality(int level) {
  using engine::render::Shader;
  std::string keyword = GetShaderQualityKeyword(level);
  // Compares keywords rather than numbers, so an out-of-range level works too: level 7 maps to the
  // high keyword, and the loop disables low and medium but not high. Two quality keywords must not
  // stay enabled together.
  for (int other = 0; other < 3; ++other) {
    std::string otherKeyword = GetShaderQualityKeyword(other);
    if (otherKeyword != keyword) Shader::DisableKeyword(otherKeyword);
  }
  Shader::EnableKeyword(keyword);
}

void SettingsManager::InitShaderQuality() {
  using engine::render::QualitySettings;
  SetShaderQuality(GetShaderQuality(QualitySettings::GetQualityLevel()));
  // Held once however often the hook runs.
  QualitySettings::activeQualityLevelChanged.Remove(&SettingsManager::OnQualityLevelChanged);
  QualitySettings::activeQualityLevelChanged.Add(&SettingsManager::OnQualityLevelChanged);
}

// Gives the right keyword to level changes made outside SetQuality as well.
void SettingsManager::OnQualityLevelChanged(int /*previous*/, int current) {
  SetShaderQuality(GetShaderQuality(current));
}

void SettingsManager::SetQuality(int tier) {
  engine::render::QualitySettings::SetQualityLevel(tier);
  // Must be stored before SetReflectionQuality and SetBlur run below: both read the tier through
  // GetSelectedQuality and would otherwise cap by the previous one.
  PlayerPrefs::SetInt(SettingsManager::QualityKey, tier);
  PlayerPrefs::SetInt("PellanGraphicsQuality", tier);
  ApplyTierEffects(tier);
  SetShaderQuality(GetShaderQuality(tier));
  PlayerPrefs::SetInt("UseRainShaders", QualityTiers::UseRainShaders(tier) ? 1 : 0);
  engine::vehicle::VehicleParticles::amountMultiplier = QualityTiers::TyreParticleAmount(tier);
  // Runs the stored choice through the new tier's cap. Going from tier 4 to 2 overwrites a stored
  // 2 with 0, so returning to tier 4 later does not bring the old choice back.
  SetReflectionQuality(PlayerPrefs::GetInt(SettingsManager::ReflQualityKey, 0));
  if (reflectionGroup) {
    reflectionGroup->SetInteractable(QualityTiers::ReflectionsFree(tier));
    reflectionGroup->SetAlpha(QualityTiers::ReflectionsFree(tier) ? 1.0f : 0.5f);
  }
  // The blur choice is capped for good in the same way: tier 1 stores 0, and a later tier 3 starts
  // from that 0.
  SetBlur(PlayerPrefs::GetInt(SettingsManager::BlurSetKey, 1));
  if (blur) blur->SetMaxAllowed(QualityTiers::BlurMaxAllowed(tier));
  PlayerPrefs::SetInt("UseLowQualityRainDrops", QualityTiers::UseLowQualityRainDrops(tier) ? 1 : 0);
  PlayerPrefs::SetInt("UseRainDrops", QualityTiers::UseRainDrops(tier) ? 1 : 0);
  bool compute = engine::render::DeviceInfo::supportsComputeShaders();
  // The windshield starts one tier below the other rain effects: with compute shaders, tier 2
  // stores 1 here but 0 for the rain shaders and drops.
  PlayerPrefs::SetInt("UseRainWindshield", QualityTiers::UseRainWindshield(tier, compute) ? 1 : 0);
}

void SettingsManager::SetReflectionQuality(int index) {
  // At tier 3 an index of 2 becomes 0 on the control and in the preferences, so other readers of
  // the key need no tier check of their own.
  if (!QualityTiers::ReflectionsFree(GetSelectedQuality())) {
    ShowChoice(reflectionQuality, 0);
    index = 0;
  }
  PlayerPrefs::SetInt(SettingsManager::ReflQualityKey, index);
}

void SettingsManager::SetBlur(int index) {
  const int tier = GetSelectedQuality();
  int value = QualityTiers::CapBlur(tier, index);
  // Up to tier 3 the capped value is shown again, so at tier 1 a picked 1 jumps back to 0. Above
  // tier 3 the control is left as it is.
  if (tier <= 3) ShowChoice(blur, value);
  PlayerPrefs::SetInt(SettingsManager::BlurSetKey, value);
  PlayerPrefs::SetFloat("CBlur", value == 1 ? 1.0f : 0.0f);
  FrameDependentMotionBlur::Enabled = false;
}

void SettingsManager::SetControlsSens(float value) {
  PlayerPrefs::SetFloat(SettingsManager::ContrSensKey, value);
  Kinemo_Settings::BehaviorType::sensitivityMultiplier = value;
  // The tilt has its own scale: a slider value of 1 gives 3.5, and 0.5 gives 1.75.
  Kinemo_Settings::Instance()->gyroSensitivity = value * 3.5f;
}

bool SettingsManager::PhotoAutoMaxQuality() { return PlayerPrefs::GetInt(AutoMaxQualityKey, 1) == 1; }

bool SettingsManager::VibrationEnabled() { return PlayerPrefs::GetInt(Corvane::Haptics::PrefKey, 1) == 1; }

// The frame-rate toggles are set up first so that the stored index lands on toggles already
// matched to rates. Applying comes last because the setters may correct what is shown, for example
// a reflection choice the tier forbids.
void SettingsManager::Awake() {
  SetupAvailableFps();
  if (quality) quality->SetMaxAllowed(-1);
  ShowStoredValues();
  if (firstScene) ApplyStoredValues();
}

void SettingsManager::ShowStoredValues() {
  int framerate = PlayerPrefs::GetInt(SettingsManager::FramerateKey, -1);
  // Nothing stored means the rate nearest the usual 60 Hz: a display with 60 and 90 gives the list
  // 30, 60, 90 and index 1. The filled list has a rate near 60, so the search does not return -1
  // here.
  if (framerate == -1) framerate = RefreshRates::IndexNear(GetRefreshRatesFilled(), 60.0f);
  // Seeds the option once from the device: a default tier of 2 or more gives 1, a lower one 0. It
  // has to run before the option is shown below, where a missing key would read as 1.
  if (PlayerPrefs::GetInt(AutoMaxQualityKey, -1) == -1)
    PlayerPrefs::SetInt(AutoMaxQualityKey, DefaultDeviceQuality() > 1 ? 1 : 0);

  const int languageIndex = PlayerPrefs::GetInt(SettingsManager::LanguageKey, -1);
  // Without a stored language the system locale is shown but not stored, so the localisation's own
  // choice stays in force.
  ShowChoice(language, languageIndex == -1 ? GetSelectedLocale() : languageIndex);
  ShowChoice(units, PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0));
  ShowChoice(fpsCounter, PlayerPrefs::GetInt(SettingsManager::FpsCounterKey, 0));
  ShowChoice(quality, GetSelectedQuality());
  ShowChoice(reflectionQuality, PlayerPrefs::GetInt(SettingsManager::ReflQualityKey, 0));
  ShowChoice(fps, framerate);
  ShowChoice(behaviour, PlayerPrefs::GetInt(SettingsManager::SelBehavKey, 0));
  ShowChoice(controls, PlayerPrefs::GetInt(SettingsManager::ControlsKey, 0));
  ShowChoice(transmission, PlayerPrefs::GetInt(SettingsManager::SelTransKey, 0));
  if (sensitivity) sensitivity->SetValueWithoutNotify(PlayerPrefs::GetFloat(SettingsManager::ContrSensKey, 1.0f));
  ShowChoice(blur, PlayerPrefs::GetInt(SettingsManager::BlurSetKey, 1));
  if (generalSound)
    generalSound->SetValueWithoutNotify(static_cast<float>(PlayerPrefs::GetInt(AdWrappers::AdReports::VolGenKey, 100)));
  ShowChoice(autoMaxQuality, PlayerPrefs::GetInt(AutoMaxQualityKey, 1));
  ShowChoice(vibration, PlayerPrefs::GetInt(Corvane::Haptics::PrefKey, 1));
  ShowChoice(hideTouchControls, PlayerPrefs::GetInt(GameInput::TouchControlsPolicy::PrefsKey, 1));
}

// The setters store what they are given, so the first start turns defaults such as the device's
// tier and the 60 Hz index into stored values, and a later change of those defaults no longer
// reaches this player. An unset language is the exception and stays unset. SetQuality already
// applies reflections and blur; the repeated calls see capped values and change nothing.
void SettingsManager::ApplyStoredValues() {
  SetLanguage(PlayerPrefs::GetInt(SettingsManager::LanguageKey, -1));
  SetUnits(PlayerPrefs::GetInt(DistanceProgress::UnitsKey, 0));
  SetFpsCounter(PlayerPrefs::GetInt(SettingsManager::FpsCounterKey, 0));
  SetQuality(GetSelectedQuality());
  SetReflectionQuality(PlayerPrefs::GetInt(SettingsManager::ReflQualityKey, 0));
  int framerate = PlayerPrefs::GetInt(SettingsManager::FramerateKey, -1);
  if (framerate == -1) framerate = RefreshRates::IndexNear(GetRefreshRatesFilled(), 60.0f);
  SetFps(framerate);
  SetBehaviour(PlayerPrefs::GetInt(SettingsManager::SelBehavKey, 0));
  SetControls(PlayerPrefs::GetInt(SettingsManager::ControlsKey, 0));
  SetTransmission(PlayerPrefs::GetInt(SettingsManager::SelTransKey, 0));
  SetControlsSens(PlayerPrefs::GetFloat(SettingsManager::ContrSensKey, 1.0f));
  SetBlur(PlayerPrefs::GetInt(SettingsManager::BlurSetKey, 1));
  SetSound(static_cast<float>(PlayerPrefs::GetInt(AdWrappers::AdReports::VolGenKey, 100)));
  SetPhotoAutoMaxQuality(PlayerPrefs::GetInt(AutoMaxQualityKey, 1));
  SetVibration(PlayerPrefs::GetInt(Corvane::Haptics::PrefKey, 1));
  GameInput::TouchControlsPolicy::SetAutoHide(PlayerPrefs::GetInt(GameInput::TouchControlsPolicy::PrefsKey, 1) == 1);
}

void SettingsManager::SetLanguage(int index) {
  // Returns before anything is stored, so "no choice" survives to the next start.
  if (index == -1) return;
  PlayerPrefs::SetInt(SettingsManager::LanguageKey, index);
  const auto& locales = engine::LocalizationSettings::AvailableLocales();
  if (index < 0 || index >= static_cast<int>(locales.size())) {
    engine::Debug::LogError("Selected locale is outside of range.");
    index = 0;
  }
  // Index 0 does not exist in an empty list either, so this check must come before the element
  // access.
  if (locales.empty()) return;
  engine::LocalizationSettings::SetSelectedLocale(locales[static_cast<size_t>(index)]);
}

int SettingsManager::GetSelectedLocale() {
  using engine::LocaleSelector;
  const auto& selectors = engine::LocalizationSettings::StartupSelectors();
  // The system locale selector is expected in second place; with a different order of startup
  // selectors the method logs an error and gives 0.
  if (selectors.size() < 2 || selectors[1].kind != LocaleSelector::Kind::SystemLocale) {
    engine::Debug::LogError("Can't find the system locale selector.");
    return 0;
  }
  auto locale = engine::LocalizationSettings::GetStartupLocale(selectors[1]);
  // A missing locale and one outside the list both end as a negative index and share the error
  // path below.
  int index = locale ? engine::LocalizationSettings::IndexOf(*locale) : -1;
  if (index < 0) {
    engine::Debug::LogError("Can't find index of locale.");
    return 0;
  }
  return index;
}

void SettingsManager::SetUnits(int unit) { PlayerPrefs::SetInt(DistanceProgress::UnitsKey, unit); }

void SettingsManager::SetFpsCounter(int mode) {
  PlayerPrefs::SetInt(SettingsManager::FpsCounterKey, mode);
  FpsCounter::debugMode = mode == 1;
}

std::vector<float> SettingsManager::GetRefreshRates() {
  try {
    return engine::AndroidJavaClass(kFrameRateHelper).CallStatic<std::vector<float>>("getRefreshRatesCurrentResolution");
  } catch (const std::exception& error) {
    engine::Debug::LogError(error.what());
    using engine::render::DeviceInfo;
    // The display reports its rate as a fraction: 60000 over 1001 gives 59.94. A zero denominator
    // gives 0 instead of a division by zero.
    const unsigned denominator = DeviceInfo::refreshRateDenominator();
    const float rate = denominator == 0 ? 0.0f
                                        : static_cast<float>(static_cast<double>(DeviceInfo::refreshRateNumerator()) /
                                                             static_cast<double>(denominator));
    return {rate};
  }
}

// The stored index, the toggles and the default all count positions in this list, so they must
// take it from here. The index is not a rate: if the display offers other rates later, the same
// index means another choice.
std::vector<float> SettingsManager::GetRefreshRatesFilled() { return RefreshRates::Filled(GetRefreshRates()); }

void SettingsManager::SetupAvailableFps() {
  if (!fps) return;
  const std::vector<float> rates = GetRefreshRatesFilled();
  for (size_t i = 0; i < fps->toggles.size(); ++i) {
    engine::Toggle* toggle = fps->toggles[i].get();
    if (!toggle) continue;
    // Toggle i stands for rate i. Spare toggles are hidden, and rates beyond the last toggle are
    // not offered: four toggles show the first four of five rates.
    toggle->gameObject()->SetActive(i < rates.size());
    if (i >= rates.size()) continue;
    const std::string label = std::to_string(engine::Mathf::RoundToInt(rates[i]));
    for (auto* text : toggle->gameObject()->GetComponentsInChildren<engine::Text>(true)) text->SetText(label);
  }
}

void SettingsManager::SetFps(int index) {
  PlayerPrefs::SetInt(SettingsManager::FramerateKey, index);
  const std::vector<float> rates = GetRefreshRatesFilled();
  if (rates.empty()) return;
  // Clamped for use only, while the preference keeps the index as given. With three rates, index 7
  // runs at the third and -1 at the first.
  const int at = engine::Mathf::Clamp(index, 0, static_cast<int>(rates.size()) - 1);
  // Truncated: a 59.94 Hz display runs at 59 while its label reads 60.
  const int rate = engine::Mathf::SaturateToInt(rates[static_cast<size_t>(at)]);
  engine::Application::SetTargetFrameRate(rate);
  try {
    // The engine's target is already set at this point, so a failing plug-in call costs only the
    // request to the display and is logged.
    engine::AndroidJavaClass(kFrameRateHelper).CallStatic("setFrameRate", static_cast<std::int32_t>(rate));
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Failed to set frame rate: ") + error.what());
  }
}

void SettingsManager::SetBehaviour(int index) {
  PlayerPrefs::SetInt(SettingsManager::SelBehavKey, index);
  // Kept in a static as well, so code without a settings screen can read the current index; a
  // reset puts it back to 0.
  SelectedBehaviour = index;
  engine::vehicle::VehicleApi::SetBehavior(index);
}

void SettingsManager::SetControls(int index) {
  PlayerPrefs::SetInt(SettingsManager::ControlsKey, index);
  // The stored number is the toggle's position, not the enum's value, and is translated here.
  // Anything but 1 or 2, negative numbers included, means the touch buttons.
  MobileController controller = index == 2   ? MobileController::Gyro
                                : index == 1 ? MobileController::SteeringWheel
                                             : MobileController::TouchScreen;
  MobileControllerSwitch::Use(controller);
}

void SettingsManager::SetTransmission(int index) {
  PlayerPrefs::SetInt(SettingsManager::SelTransKey, index);
  const bool automatic = index == 0;
  // The settings asset and the input manager each hold the gear mode, so both must be set from the
  // same flag.
  Kinemo_Settings::Instance()->transmissionType = automatic ? TransmissionType::Automatic : TransmissionType::Manual;
  engine::vehicle::VehicleInputManager::ToggleGear(automatic);
}

void SettingsManager::SetSound(float value) {
  // The fraction is lost in storage only: 72.8 plays at 0.728 now but is stored as 72, so the next
  // start plays at 0.72.
  PlayerPrefs::SetInt(AdWrappers::AdReports::VolGenKey, engine::Mathf::SaturateToInt(value));
  engine::audio::AudioListener::SetVolume(value / 100.0f);
}

// Reduced to 0 or 1 because PhotoAutoMaxQuality tests for exactly 1; an index of 2 is stored as 1.
void SettingsManager::SetPhotoAutoMaxQuality(int index) { PlayerPrefs::SetInt(AutoMaxQualityKey, index > 0 ? 1 : 0); }

void SettingsManager::SetVibration(int index) {
  PlayerPrefs::SetInt(Corvane::Haptics::PrefKey, index > 0 ? 1 : 0);
  // The stored value answers VibrationEnabled and the next start, while this call tells the
  // haptics code directly.
  Corvane::Haptics::SetEnabled(index > 0);
}

// Only 1 counts as on here, whereas SetVibration accepts any positive index.
void SettingsManager::SetHideTouchControls(int mode) { GameInput::TouchControlsPolicy::SetAutoHide(mode == 1); }
