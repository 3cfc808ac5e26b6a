#include "rendering/GraphicsStateWarmup.h"

#include <vector>

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/QualitySettings.h"
#include "rendering/SceneGraphicsStateWarmup.h"
#include "support/EngineTest.h"

using engine::render::GraphicsStateCollection;

namespace {

class GraphicsStateWarmupTest : public test::EngineTest {
 protected:
  std::shared_ptr<const GraphicsStateCollection> Collection(int states, int variants = 0, int unwarmable = 0) {
    auto c = std::make_shared<GraphicsStateCollection>();
    c->name = "test";
    c->totalGraphicsStateCount = states;
    c->variantCount = variants;
    c->unwarmableCount = unwarmable;
    return c;
  }
  std::vector<int> Requests() {
    std::vector<int> counts;
    for (auto& r : GraphicsStateCollection::requests()) counts.push_back(r.count);
    return counts;
  }
};

TEST(GraphicsStateWarmupRules, BatchSizeFollowsFrameTimeWithinBounds) {
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(64, 0.0f), 64);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(64, 85.0f / 3.0f), 64);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(64, 50.0f / 3.0f), 64);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(64, 30.0f), 32);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(32, 30.0f), 32);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(64, 10.0f), 96);
  EXPECT_EQ(GraphicsStateWarmup::NextBatchSize(256, 10.0f), 256);
}

TEST_F(GraphicsStateWarmupTest, FrameReadingTakesTheLargestOfTheFirstFourteenSamples) {
  using engine::render::FrameTimeRecorder;
  std::int64_t maxLag = -1;
  GraphicsStateWarmup::GetRecorderFrameAverage(FrameTimeRecorder(), maxLag);
  EXPECT_EQ(maxLag, 0) << "a recorder without capacity reads 0";

  FrameTimeRecorder recorder = FrameTimeRecorder::StartNew(FrameTimeRecorder::kMainThreadFrameTime, 15);
  for (int i = 0; i < 14; ++i) harness.Step(0.01f);
  harness.Step(0.05f);  // the 15th sample, newest: left out
  GraphicsStateWarmup::GetRecorderFrameAverage(recorder, maxLag);
  EXPECT_NEAR(static_cast<double>(maxLag), 10e6, 1e3);
  harness.Step(0.01f);  // the slow frame moves into the first fourteen
  GraphicsStateWarmup::GetRecorderFrameAverage(recorder, maxLag);
  EXPECT_NEAR(static_cast<double>(maxLag), 50e6, 1e3);
  recorder.Dispose();
}

TEST_F(GraphicsStateWarmupTest, FastFramesGrowBatchesAndProgressReachesOne) {
  harness.SetDelta(0.01f);
  std::vector<float> fractions;
  auto task = GraphicsStateWarmup::WarmUpAsync(Collection(500), [&](float f, int, int) { fractions.push_back(f); }, {});
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_TRUE(task.GetResult());
  EXPECT_EQ(Requests(), (std::vector<int>{32, 64, 96, 128, 160, 20}));
  EXPECT_EQ(fractions.back(), 1.0f);
  EXPECT_EQ(engine::render::FrameTimeRecorder::activeCount(), 0);
}

TEST_F(GraphicsStateWarmupTest, SlowFramesKeepTheSmallestBatch) {
  harness.SetDelta(0.04f);
  auto task = GraphicsStateWarmup::WarmUpAsync(Collection(0, 100), nullptr, {});
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_EQ(Requests(), (std::vector<int>{32, 32, 32, 4}));
}

TEST_F(GraphicsStateWarmupTest, StalledBatchEndsTrueWithAWarningAndMarksThePair) {
  auto task = SceneGraphicsStateWarmup::WarmUpAsync(Collection(40, 0, 20), 3, "Menu", nullptr, {});
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_TRUE(task.GetResult());
  EXPECT_TRUE(log().Contains(engine::LogType::Warning,
                             "[GraphicsStateWarmup] Collection 'test' stopped progressing (20/40). Some PSOs may not be "
                             "warmable on this device/GPU."));
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(3, "Menu"));
}

TEST_F(GraphicsStateWarmupTest, CancelBetweenBatchesGivesFalseAndLeavesThePairUnwarmed) {
  engine::CancellationTokenSource source;
  int reports = 0;
  auto task = SceneGraphicsStateWarmup::WarmUpAsync(Collection(100), 9, "Menu",
                                                    [&](float, int, int) { if (++reports == 1) source.Cancel(); },
                                                    source.Token());
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_FALSE(task.GetResult());
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_FALSE(SceneGraphicsStateWarmup::IsWarmed(5, "Menu"));
}

TEST_F(GraphicsStateWarmupTest, PartlyWarmCollectionCountsOnlyThisRunAndEndsByItsOwnCount) {
  auto collection = Collection(100);
  collection->WarmUpProgressively(50);
  harness.StepFrames(2);
  ASSERT_EQ(collection->completedWarmupCount(), 50);
  float lastFraction = -1;
  int lastCompleted = -1, lastTotal = -1;
  auto task = GraphicsStateWarmup::WarmUpAsync(collection, [&](float f, int done, int total) {
    lastFraction = f;
    lastCompleted = done;
    lastTotal = total;
  }, {});
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_TRUE(task.GetResult());
  EXPECT_FLOAT_EQ(lastFraction, 0.5f);
  EXPECT_EQ(lastCompleted, 50);
  EXPECT_EQ(lastTotal, 100);
}

TEST_F(GraphicsStateWarmupTest, SceneWarmUpSwitchesToTheRecordedLevelAndKeepsIt) {
  using engine::render::QualitySettings;
  QualitySettings::SetNames({"Potato", "Low", "Medium", "High", "Very High", "Extreme"});
  QualitySettings::SetQualityLevel(1);
  auto c = std::make_shared<GraphicsStateCollection>();
  c->name = "traced";
  c->totalGraphicsStateCount = 40;
  c->qualityLevelName = "Very High";
  auto task = SceneGraphicsStateWarmup::WarmUpAsync(c, 4, "Menu", nullptr, {});
  EXPECT_FALSE(task.IsCompleted()) << "a frame passes after the switch";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  ASSERT_TRUE(harness.StepUntil([&] { return task.IsCompleted(); }, 200));
  EXPECT_TRUE(task.GetResult());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(SceneGraphicsStateWarmup::QualityName(4), "VeryHigh");
  EXPECT_EQ(SceneGraphicsStateWarmup::GetIncomingName(4, "Menu"), "GfxState_Android_Vulkan_VeryHigh_Menu");
  EXPECT_TRUE(SceneGraphicsStateWarmup::IsWarmed(4, "Menu"));
  SceneGraphicsStateWarmup::ResetSession();
  EXPECT_FALSE(SceneGraphicsStateWarmup::IsWarmed(4, "Menu"));
}

TEST_F(GraphicsStateWarmupTest, NothingToWarmCompletesAtOnce) {
  auto empty = GraphicsStateWarmup::WarmUpAsync(Collection(0, 0), [](float, int, int) { FAIL(); }, {});
  ASSERT_TRUE(empty.IsCompleted());
  EXPECT_TRUE(empty.GetResult());
  auto missing = SceneGraphicsStateWarmup::WarmUpSceneAsync("No Such Scene", 3, nullptr, {});
  ASSERT_TRUE(missing.IsCompleted());
  EXPECT_TRUE(missing.GetResult());
  EXPECT_EQ(SceneGraphicsStateWarmup::ClampQuality(-1), 0);
  EXPECT_EQ(SceneGraphicsStateWarmup::ClampQuality(99), 5);
  EXPECT_EQ(SceneGraphicsStateWarmup::GetResourcePath(99, "Menu"), "GraphicsStateCollections/Android_Vulkan/Extreme/Menu");
}

}  // namespace
