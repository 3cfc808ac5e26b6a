/*
 * Checks how the MSAA scaler turns a performance level into a sample count on the pipeline asset
 * of the current quality level. The first test pins the static arithmetic; the others place assets
 * in QualitySettings, hand a scaler to the AdaptivePerformance indexer and read the counts back
 * from the assets. Asset and quality level are set before the scaler is made, because maxLevel()
 * has to reflect them even before the scaler is added.
 */
#include "rendering/MsaaSampleCountScaler.h"

#include <memory>
#include <vector>

#include "engine/render/AdaptivePerformance.h"
#include "engine/render/QualitySettings.h"
#include "support/EngineTest.h"

using engine::render::AdaptivePerformance;
using engine::render::QualitySettings;
using engine::render::RenderPipelineAsset;

namespace {

TEST(MsaaSampleCountRules, LevelsHalveTheFirstSeenCount) {
  struct Case {
    int firstSeen, level, count;
  };
  // Levels past the last halving stay at 1: {4, 3} would shift to 0, and a shift by 40 is
  // undefined for a 32-bit int, so the level has to be bounded before shifting.
  for (const Case& c : std::vector<Case>{{4, 0, 4}, {4, 1, 2}, {4, 2, 1}, {4, 3, 1}, {8, 5, 1}, {8, 1, 4}, {1, 0, 1},
                                         {1, 3, 1}, {2, 1, 1}, {8, 40, 1}})
    EXPECT_EQ(MsaaSampleCountScaler::SampleCountAt(c.firstSeen, c.level), c.count) << c.firstSeen << ">>" << c.level;
  for (auto [count, steps] : std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {4, 2}, {8, 3}})
    EXPECT_EQ(MsaaSampleCountScaler::StepsToOne(count), steps);
}

class MsaaSampleCountScalerTest : public test::EngineTest {
 protected:
  std::shared_ptr<RenderPipelineAsset> AssetAt(int level, int samples) {
    auto asset = std::make_shared<RenderPipelineAsset>("Level " + std::to_string(level));
    asset->SetMsaaSampleCount(samples);
    QualitySettings::SetRenderPipelineAssetAt(level, asset);
    return asset;
  }
};

TEST_F(MsaaSampleCountScalerTest, PressureHalvesAndAnAssetSwapRestoresTheOldOne) {
  auto medium = AssetAt(2, 4);
  auto high = AssetAt(3, 8);
  QualitySettings::SetQualityLevel(2);
  auto scaler = std::make_shared<MsaaSampleCountScaler>();
  EXPECT_EQ(scaler->name(), "MSAA Sample Count");
  EXPECT_EQ(static_cast<int>(scaler->defaultSetting->target), 6);
  EXPECT_EQ(scaler->maxLevel(), 2);
  auto* indexer = AdaptivePerformance::indexer();
  indexer->Add(scaler);
  std::vector<int> counts;
  for (int level : {0, 1, 2}) {
    indexer->SetPressureLevel(*scaler, level);
    counts.push_back(medium->msaaSampleCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{4, 2, 1}));

  // The quality change swaps the asset at level 2: the old one gets its 4 back, the new one 8 >> 2.
  QualitySettings::SetQualityLevel(3);
  EXPECT_EQ(medium->msaaSampleCount(), 4);
  EXPECT_EQ(high->msaaSampleCount(), 2);
  // The limit follows the 8 first seen, three halvings, and not the 2 now set on the asset, which
  // would give 1.
  EXPECT_EQ(scaler->maxLevel(), 3);

  indexer->SetPressureLevel(*scaler, 3);
  EXPECT_EQ(high->msaaSampleCount(), 1);
  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(high->msaaSampleCount(), 8);
  EXPECT_EQ(medium->msaaSampleCount(), 1) << "remembered at 4, 4 >> 3 gives 1";

  indexer->SetScalerEnabled(*scaler, false);
  EXPECT_EQ(medium->msaaSampleCount(), 4);
  EXPECT_EQ(high->msaaSampleCount(), 8) << "every remembered asset, active or not";
}

TEST_F(MsaaSampleCountScalerTest, ASingleSampleAssetStillHasOneLevel) {
  auto plain = AssetAt(0, 1);
  QualitySettings::SetQualityLevel(0);
  auto scaler = std::make_shared<MsaaSampleCountScaler>();
  // StepsToOne(1) is 0, yet the scaler reports at least one level; applying that level leaves the
  // count at 1.
  EXPECT_EQ(scaler->maxLevel(), 1);
  AdaptivePerformance::indexer()->Add(scaler);
  AdaptivePerformance::indexer()->SetPressureLevel(*scaler, 1);
  EXPECT_EQ(plain->msaaSampleCount(), 1);
}

}  // namespace
