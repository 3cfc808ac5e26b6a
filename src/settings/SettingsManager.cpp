#include "settings/SettingsManager.h"

#include <memory>

#include "engine/core/Reset.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "settings/DeviceGraphicsSettings.h"
#include "settings/QualityTiers.h"
#include "vehicle/Kinemo_Settings.h"

using engine::PlayerPrefs;

namespace {

std::unique_ptr<DeviceGraphicsSettings>& DeviceSettingsSlot() {
  static std::unique_ptr<DeviceGraphicsSettings> settings;
  return settings;
}

const bool registered = engine::OnReset([] { DeviceSettingsSlot().reset(); });

constexpr const char* kPlayGamesPcFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

}  // namespace

DeviceGraphicsSettings& SettingsManager::DeviceSettings() {
  auto& slot = DeviceSettingsSlot();
  if (!slot) slot = std::make_unique<DeviceGraphicsSettings>();
  return *slot;
}

int SettingsManager::DefaultDeviceQuality() { return DeviceSettings().DefaultQuality(); }

int SettingsManager::MaxDeviceQuality() { return DeviceSettings().MaxAllowedQuality(); }

int SettingsManager::GetSelectedQuality() { return PlayerPrefs::GetInt("Quality", DefaultDeviceQuality()); }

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

void SettingsManager::OnQualityLevelChanged(int /*previous*/, int current) {
  SetShaderQuality(GetShaderQuality(current));
}

void SettingsManager::SetQuality(int tier) {
  engine::render::QualitySettings::SetQualityLevel(tier);
  PlayerPrefs::SetInt("Quality", tier);
  PlayerPrefs::SetInt("PellanGraphicsQuality", tier);
  SetShaderQuality(GetShaderQuality(tier));
  PlayerPrefs::SetInt("UseRainShaders", QualityTiers::UseRainShaders(tier) ? 1 : 0);
  SetReflectionQuality(PlayerPrefs::GetInt("ReflQuality", 0));
  SetBlur(PlayerPrefs::GetInt("BlurSet", 1));
  PlayerPrefs::SetInt("UseLowQualityRainDrops", QualityTiers::UseLowQualityRainDrops(tier) ? 1 : 0);
  PlayerPrefs::SetInt("UseRainDrops", QualityTiers::UseRainDrops(tier) ? 1 : 0);
  bool compute = engine::render::DeviceInfo::supportsComputeShaders();
  PlayerPrefs::SetInt("UseRainWindshield", QualityTiers::UseRainWindshield(tier, compute) ? 1 : 0);
}

void SettingsManager::SetReflectionQuality(int index) {
  if (!QualityTiers::ReflectionsFree(GetSelectedQuality())) index = 0;
  PlayerPrefs::SetInt("ReflQuality", index);
}

void SettingsManager::SetBlur(int index) {
  int value = QualityTiers::CapBlur(GetSelectedQuality(), index);
  PlayerPrefs::SetInt("BlurSet", value);
  PlayerPrefs::SetFloat("CBlur", value == 1 ? 1.0f : 0.0f);
}

void SettingsManager::SetControlsSens(float value) {
  PlayerPrefs::SetFloat("ContrSens", value);
  Kinemo_Settings::BehaviorType::sensitivityMultiplier = value;
  Kinemo_Settings::Instance()->gyroSensitivity = value * 3.5f;
}
