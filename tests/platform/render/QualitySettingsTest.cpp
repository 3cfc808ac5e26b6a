#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Shader.h"
#include "support/EngineTest.h"

using engine::render::QualitySettings;
using engine::render::Shader;

namespace {

class QualitySettingsTest : public test::EngineTest {
 protected:
  std::vector<std::pair<int, int>> changes;
  void Listen() {
    QualitySettings::activeQualityLevelChanged.AddHandler([this](int previous, int current) {
      changes.emplace_back(previous, current);
    });
  }
};

TEST_F(QualitySettingsTest, LevelChangeIsAnnouncedWithPreviousAndCurrent) {
  EXPECT_EQ(QualitySettings::names(),
            (std::vector<std::string>{"Potato", "Low", "Medium", "High", "Ultra", "Extreme"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  Listen();
  QualitySettings::SetQualityLevel(5);
  QualitySettings::SetQualityLevel(5);  // same level: no notice
  QualitySettings::SetQualityLevel(9);  // clamped to the last level, still 5
  QualitySettings::SetQualityLevel(-2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 5}, {5, 0}}));
}

TEST_F(QualitySettingsTest, ShorterLevelListClampsTheCurrentLevelWithoutNotice) {
  QualitySettings::SetQualityLevel(5);
  Listen();
  QualitySettings::SetNames({"Very Low", "Very High"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(changes.empty());
  Restart();
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(ShaderKeywordsTest, GlobalKeywordsSwitchOnceAndReset) {
  engine::ResetAll();
  Shader::EnableKeyword("_QUALITY_HIGH");
  Shader::EnableKeyword("_QUALITY_HIGH");
  Shader::EnableKeyword("_QUALITY_LOW");
  Shader::DisableKeyword("_QUALITY_MEDIUM");  // not on: nothing happens
  EXPECT_EQ(Shader::enabledGlobalKeywords(), (std::vector<std::string>{"_QUALITY_HIGH", "_QUALITY_LOW"}));
  Shader::DisableKeyword("_QUALITY_HIGH");
  EXPECT_FALSE(Shader::IsKeywordEnabled("_QUALITY_HIGH"));
  EXPECT_TRUE(Shader::IsKeywordEnabled("_QUALITY_LOW"));
  engine::ResetAll();
  EXPECT_TRUE(Shader::enabledGlobalKeywords().empty());
}

}  // namespace
