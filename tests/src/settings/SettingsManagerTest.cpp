#include "settings/SettingsManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "settings/QualityTiers.h"
#include "support/EngineTest.h"

using engine::PlayerPrefs;
using engine::render::DeviceInfo;
using engine::render::QualitySettings;
using engine::render::Shader;

namespace {

class SettingsManagerTest : public test::EngineTest {
 protected:
  SettingsManager* Manager() {
    return engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  }
};

TEST_F(SettingsManagerTest, SelectedQualityIsStoredTierElseDeviceDefault) {
  DeviceInfo::SetGraphicsDeviceName("Vexa G42");
  EXPECT_EQ(SettingsManager::GetSelectedQuality(), 1);
  PlayerPrefs::SetInt("Quality", 4);
  EXPECT_EQ(SettingsManager::GetSelectedQuality(), 4);
  EXPECT_EQ(SettingsManager::DefaultDeviceQuality(), 1);
  EXPECT_EQ(SettingsManager::MaxDeviceQuality(), 2);
}

struct TierRow {
  int tier;
  const char* keyword;
  int rainShaders, rainDrops, lowQualityDrops, windshield;
};

TEST_F(SettingsManagerTest, SetQualityStoresTheTierFlagsAndKeyword) {
  const TierRow rows[] = {
      {0, "_QUALITY_LOW", 0, 0, 1, 0},    {1, "_QUALITY_LOW", 0, 0, 1, 0},
      {2, "_QUALITY_MEDIUM", 0, 0, 1, 1}, {3, "_QUALITY_MEDIUM", 1, 1, 0, 1},
      {4, "_QUALITY_HIGH", 1, 1, 0, 1},   {5, "_QUALITY_HIGH", 1, 1, 0, 1},
  };
  for (const auto& row : rows) {
    Restart();
    engine::Debug::SilenceSink();
    Manager()->SetQuality(row.tier);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), row.tier);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), row.tier);
    EXPECT_EQ(PlayerPrefs::GetInt("PellanGraphicsQuality", -1), row.tier);
    EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{row.keyword}) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainShaders", -1), row.rainShaders) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainDrops", -1), row.rainDrops) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseLowQualityRainDrops", -1), row.lowQualityDrops) << row.tier;
    EXPECT_EQ(PlayerPrefs::GetInt("UseRainWindshield", -1), row.windshield) << row.tier;
  }
}

TEST_F(SettingsManagerTest, WindshieldRainNeedsComputeShaders) {
  DeviceInfo::SetSupportsComputeShaders(false);
  Manager()->SetQuality(5);
  EXPECT_EQ(PlayerPrefs::GetInt("UseRainWindshield", -1), 0);
}

TEST_F(SettingsManagerTest, LowerTiersForceReflectionsAndBlurOff) {
  auto* manager = Manager();
  manager->SetQuality(4);
  manager->SetReflectionQuality(2);
  EXPECT_EQ(PlayerPrefs::GetInt("ReflQuality", -1), 2);
  manager->SetQuality(3);
  EXPECT_EQ(PlayerPrefs::GetInt("ReflQuality", -1), 0);

  manager->SetBlur(1);
  EXPECT_EQ(PlayerPrefs::GetInt("BlurSet", -1), 1);
  manager->SetQuality(1);
  EXPECT_EQ(PlayerPrefs::GetInt("BlurSet", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("CBlur", -1.0f), 0.0f);
  manager->SetQuality(2);
  manager->SetBlur(1);
  EXPECT_EQ(PlayerPrefs::GetFloat("CBlur", -1.0f), 1.0f);
}

TEST_F(SettingsManagerTest, ShaderKeywordFollowsEveryLevelChangeOnce) {
  QualitySettings::SetQualityLevel(0);
  SettingsManager::InitShaderQuality();
  SettingsManager::InitShaderQuality();
  EXPECT_TRUE(Shader::IsKeywordEnabled("_QUALITY_LOW"));
  EXPECT_EQ(QualitySettings::activeQualityLevelChanged.count(), 1);

  QualitySettings::SetQualityLevel(4);
  EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{"_QUALITY_HIGH"});
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(Shader::enabledGlobalKeywords(), std::vector<std::string>{"_QUALITY_MEDIUM"});
}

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
