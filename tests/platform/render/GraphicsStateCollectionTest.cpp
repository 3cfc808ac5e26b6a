/*
 * Tests asking for graphics states to be created a few at a time: each request returns a job, and
 * the completed count moves only when the harness has stepped enough frames for that job. The
 * count belongs to the collection's name and not to the object, so another object with the same
 * name reads the same progress. Requests, created states and the job length are static, which is
 * why they are reached through the class.
 */
#include "engine/render/GraphicsStateCollection.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineTest.h"

using engine::render::GraphicsStateCollection;
using engine::render::JobHandle;

namespace {

class GraphicsStateCollectionTest : public test::EngineTest {
 protected:
  static GraphicsStateCollection Collection(int states, int variants = 0, int unwarmable = 0) {
    GraphicsStateCollection c;
    c.name = "Menu";
    c.totalGraphicsStateCount = states;
    c.variantCount = variants;
    c.unwarmableCount = unwarmable;
    return c;
  }
};

TEST_F(GraphicsStateCollectionTest, WarmsTheNextNStatesInAJobDoneNextFrame) {
  auto c = Collection(100);
  EXPECT_TRUE(JobHandle().IsCompleted()) << "a default handle counts as done";
  JobHandle job = c.WarmUpProgressively(32);
  EXPECT_FALSE(job.IsCompleted());
  EXPECT_EQ(c.completedWarmupCount(), 0);
  harness.Step();
  EXPECT_TRUE(job.IsCompleted());
  EXPECT_EQ(c.completedWarmupCount(), 32);

  // Counts add up and stop at the total; a second copy of the asset sees the same device state.
  struct Step {
    int count;
    int completedAfter;
  };
  // Follows on from the 32 above: 32 + 64 = 96, then 96 + 64 is cut to the total of 100. A further
  // 10 finds nothing left, and -5 must not lower the count.
  for (Step s : {Step{64, 96}, Step{64, 100}, Step{10, 100}, Step{-5, 100}}) {
    c.WarmUpProgressively(s.count);
    harness.Step();
    EXPECT_EQ(c.completedWarmupCount(), s.completedAfter) << s.count;
  }
  EXPECT_EQ(Collection(100).completedWarmupCount(), 100);
  // One request of 32 plus four from the loop. Requests that had nothing to do are listed too, and
  // index 1 is the loop's first.
  ASSERT_EQ(GraphicsStateCollection::requests().size(), 5u);
  EXPECT_EQ(GraphicsStateCollection::requests()[1].count, 64);
  EXPECT_EQ(GraphicsStateCollection::requests()[1].collection, "Menu");

  GraphicsStateCollection::ForgetCreatedStates("Menu");
  EXPECT_EQ(c.completedWarmupCount(), 0);
}

TEST_F(GraphicsStateCollectionTest, VariantsCountWhenNoStatesAreRecordedAndUnwarmableStatesNeverComplete) {
  // With a state count of 0 the 40 variants become the total, so asking for 256 ends at 40.
  auto byVariants = Collection(0, 40);
  byVariants.WarmUpProgressively(256);
  harness.Step();
  EXPECT_EQ(byVariants.completedWarmupCount(), 40);

  auto stubborn = Collection(50, 0, 20);
  stubborn.name = "Race";
  stubborn.WarmUpProgressively(256);
  harness.Step();
  // 50 states less the 20 that cannot be warmed gives 30.
  EXPECT_EQ(stubborn.completedWarmupCount(), 30);
  stubborn.WarmUpProgressively(256);
  harness.Step();
  EXPECT_EQ(stubborn.completedWarmupCount(), 30) << "a device that refuses some states stops progressing";
}

TEST_F(GraphicsStateCollectionTest, SlowJobsFinishAfterTheirFrames) {
  GraphicsStateCollection::SetJobFrames(3);
  auto c = Collection(100);
  JobHandle job = c.WarmUpProgressively(10);
  // The job spans three frames, so two steps leave the count at 0 with no partial progress, and
  // the third delivers all 10.
  harness.StepFrames(2);
  EXPECT_FALSE(job.IsCompleted());
  EXPECT_EQ(c.completedWarmupCount(), 0);
  harness.Step();
  EXPECT_TRUE(job.IsCompleted());
  EXPECT_EQ(c.completedWarmupCount(), 10);
}

}  // namespace
