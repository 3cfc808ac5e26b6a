/*
 * Tests the quality levels: the index is kept within the list, real changes are announced, a level
 * can bring its own pipeline asset, and single settings are held to their bounds. All of it is
 * static state, and Restart puts the project's values back. The last test covers global shader
 * keywords and uses no fixture, so it does its own resets.
 */
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

using engine::render::QualitySettings;
using engine::render::Shader;

namespace {

class QualitySettingsTest : public test::EngineTest {
 protected:
  std::vector<std::pair<int, int>> changes;
  void Listen() {
    // Only changes made after this call are recorded, so a test can first move to a starting level
    // unnoticed. The handler captures this and must not be called once the fixture is gone.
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
  // Four calls give two notices: the repeated 5 and the clamped 9 change nothing, and -2 is raised
  // to 0, so it is reported as 5 to 0.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 5}, {5, 0}}));
}

TEST_F(QualitySettingsTest, ShorterLevelListClampsTheCurrentLevelWithoutNotice) {
  QualitySettings::SetQualityLevel(5);
  Listen();
  QualitySettings::SetNames({"Very Low", "Very High"});
  // Two names leave 1 as the last index, so level 5 drops to 1.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(changes.empty());
  Restart();
  EXPECT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(QualitySettingsTest, ALevelWithItsOwnPipelineAssetMakesItTheActiveOne) {
  using engine::render::RenderPipelineAsset;
  std::vector<std::pair<std::string, std::string>> assets;
  // Reads the names of both assets, so it relies on there being one before and after each change.
  RenderPipelineAsset::activeRenderPipelineAssetChanged.AddHandler(
      [&](RenderPipelineAsset* previous, RenderPipelineAsset* next) { assets.emplace_back(previous->name, next->name); });
  auto photo = std::make_shared<RenderPipelineAsset>("Extreme Pipeline");
  QualitySettings::SetRenderPipelineAssetAt(5, photo);
  // The asset was given to level 5 while level 3 is active, so nothing switches yet.
  EXPECT_TRUE(assets.empty());
  // Passing false still changes the level and its pipeline; it only records that expensive changes
  // were not applied. The later call without the argument counts as true.
  QualitySettings::SetQualityLevel(5, false);
  EXPECT_EQ(RenderPipelineAsset::current(), photo);
  EXPECT_FALSE(QualitySettings::lastChangeAppliedExpensiveChanges());
  QualitySettings::SetQualityLevel(3);
  EXPECT_TRUE(QualitySettings::lastChangeAppliedExpensiveChanges());
  // Level 3 was given no asset of its own, so going back to it restores the default pipeline.
  EXPECT_EQ(assets, (std::vector<std::pair<std::string, std::string>>{{"Pipeline", "Extreme Pipeline"},
                                                                      {"Extreme Pipeline", "Pipeline"}}));
}

TEST_F(QualitySettingsTest, RunTimeSettingsStayInBoundsAndANewRunStartsFromTheProjects) {
  using engine::render::AnisotropicFiltering;
  QualitySettings::SetLodBias(0);
  // Zero is raised to the smallest allowed bias. In the same way, 0 renderers per frame becomes 1
  // and -1 pixel lights becomes 0.
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 0.01f);
  QualitySettings::SetLodBias(2.5f);
  QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering::ForceEnable);
  QualitySettings::SetStreamingMipmapsActive(false);
  QualitySettings::SetStreamingMipmapsRenderersPerFrame(0);
  EXPECT_EQ(QualitySettings::streamingMipmapsRenderersPerFrame(), 1);
  QualitySettings::SetStreamingMipmapsMaxFileIORequests(4096);
  QualitySettings::SetPixelLightCount(-1);
  EXPECT_EQ(QualitySettings::pixelLightCount(), 0);

  // The settings above were moved away from their starting values, so each check below shows that
  // the restart really put one back.
  Restart();
  EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 1);
  EXPECT_EQ(QualitySettings::anisotropicFiltering(), AnisotropicFiltering::Enable);
  EXPECT_TRUE(QualitySettings::streamingMipmapsActive());
  EXPECT_EQ(QualitySettings::streamingMipmapsRenderersPerFrame(), 512);
  EXPECT_EQ(QualitySettings::streamingMipmapsMaxFileIORequests(), 1024);
  EXPECT_EQ(QualitySettings::pixelLightCount(), 4);
  EXPECT_EQ(QualitySettings::count(), 6);
}

TEST(ShaderKeywordsTest, GlobalKeywordsSwitchOnceAndReset) {
  // Clears any keywords that an earlier test in the same process left on.
  engine::ResetAll();
  Shader::EnableKeyword("_QUALITY_HIGH");
  Shader::EnableKeyword("_QUALITY_HIGH");
  Shader::EnableKeyword("_QUALITY_LOW");
  Shader::DisableKeyword("_QUALITY_MEDIUM");  // not on: nothing happens
  // Enabling a keyword twice lists it once, so the single disable below is enough to switch it
  // off.
  EXPECT_EQ(Shader::enabledGlobalKeywords(), (std::vector<std::string>{"_QUALITY_HIGH", "_QUALITY_LOW"}));
  Shader::DisableKeyword("_QUALITY_HIGH");
  EXPECT_FALSE(Shader::IsKeywordEnabled("_QUALITY_HIGH"));
  EXPECT_TRUE(Shader::IsKeywordEnabled("_QUALITY_LOW"));
  engine::ResetAll();
  EXPECT_TRUE(Shader::enabledGlobalKeywords().empty());
}

}  // namespace
