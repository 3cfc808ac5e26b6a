/*
 * Follows rain drops through their whole cycle: spawning into a pool, stepping by the job, and
 * packing the visible ones for drawing. Spawning draws from the shared engine::Random, so tests
 * that depend on exact values seed it first. Each Execute(i) works on one slot, ageing and moving
 * the drop and writing its matrix and a draw flag at the same index. PackRainDrops then uses the
 * flags to gather the matrices into a dense buffer.
 */
#include "rendering/RainDropsJob.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "engine/math/Random.h"
#include "support/EngineTest.h"

namespace {

using engine::Matrix4x4;
using engine::Vector3;
using engine::jobs::NativeArray;

class RainDropsJobTest : public test::EngineTest {};

// The three arrays share one index per slot and must have the same length. Camera velocities keep
// their defaults, so tests that need camera motion set them afterwards.
RainDropsJob MakeJob(int slots) {
  RainDropsJob job;
  job.dt = 1.0f / 60.0f;
  job.velocityForce = 0.015f;
  job.centerVelocity = 0.025f;
  job.smearStretch = 0.25f;
  job.killBorder = 1.3f;
  job.dropLifetime = 5;
  job.gravity = {0, -0.4f};
  job.aspect = 16.0f / 9.0f;
  job.drops = NativeArray<RainDrop>(slots);
  job.matrices = NativeArray<Matrix4x4>(slots);
  job.flags = NativeArray<int>(slots);
  return job;
}

// The drawn size of a drop: its quad is stretched along its motion and thinned across it by the
// same factor, so the product of the two sides is the size squared.
float VisibleSize(const Matrix4x4& m, float aspect) {
  // Multiplying the x row by the aspect puts both rows in the same unit: at 16:9 a matrix x of
  // 0.0225 counts as 0.04.
  const float along = std::hypot(m(0, 0) * aspect, m(1, 0));
  const float across = std::hypot(m(0, 1) * aspect, m(1, 1));
  return std::sqrt(along * across);
}

TEST_F(RainDropsJobTest, ASpawnIsLikelierTheMoreTheViewFacesTheRain) {
  struct Case {
    Vector3 forward;
    float chance;
  };
  // The chance is not linear in the angle: 45 degrees down gives about 0.098, far below 0.2875,
  // the midpoint between its neighbours 0 and 0.575.
  const Case cases[] = {
      {{0, -1, 0}, 0},         // along the rain
      {{0, 0, 1}, 0.575f},     // level
      {{0, 1, 0}, 1},          // into it
      {{0, -0.7071068f, 0.7071068f}, 0.0977029f},  // 45 degrees down
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RainDropSpawnChance({0, -1, 0}, c.forward), c.chance, 1e-5f) << c.forward.y;

  // At a chance of 0.01 or less nothing is drawn and nothing spawns.
  std::vector<RainDrop> pool(8);
  const auto state = engine::Random::state();
  EXPECT_FALSE(SpawnRainDrop(pool, 0.01f, {}));
  // Any draw would advance the generator, so an unchanged state proves that the call returned
  // before drawing.
  EXPECT_EQ(engine::Random::state(), state);
}

TEST_F(RainDropsJobTest, ASpawnFillsTheFirstFreeSlotWhoseDrawPassesAndDrawsInOrder) {
  std::vector<RainDrop> pool(4);
  pool[0].active = true;
  pool[2].active = true;
  engine::Random::InitState(3);
  ASSERT_TRUE(SpawnRainDrop(pool, 1, {}));
  EXPECT_TRUE(pool[1].active);
  EXPECT_FALSE(pool[3].active);

  // Draws: u, x, y, size, s0, lifetime factor.
  engine::Random::InitState(9);
  const float u = engine::Random::value();
  // Declarators are evaluated left to right, so x is drawn before y; reordering these lines would
  // pair the wrong draws with the fields.
  const float x = engine::Random::Range(-1.2f, 1.2f), y = engine::Random::Range(-1.2f, 1.2f);
  const float size = engine::Random::Range(0.005f, 0.05f), s0 = engine::Random::Range(0.025f, 1.0f);
  const float factor = engine::Random::Range(0.8f, 1.2f);
  ASSERT_LT(u, 1);
  engine::Random::InitState(9);
  // Slots 0 to 2 are taken by now, so the replayed spawn must land in slot 3, and the same seed
  // makes it repeat the draws above.
  pool[3] = {};
  ASSERT_TRUE(SpawnRainDrop(pool, 1, {}));
  const float t = (size - 0.005f) / (0.05f - 0.005f);
  EXPECT_EQ(pool[3].position.x, x);
  EXPECT_EQ(pool[3].position.y, y);
  EXPECT_EQ(pool[3].size, size);
  // Larger drops get a multiplier nearer 0.0125, the smallest keep s0: with size 0.0275, t is 0.5,
  // and an s0 of 1 gives 0.50625.
  EXPECT_FLOAT_EQ(pool[3].speedMultiplier, s0 + (0.5f * 0.025f - s0) * t);
  EXPECT_FLOAT_EQ(pool[3].lifetime, 5 * factor);

  // Every slot taken: nothing.
  EXPECT_FALSE(SpawnRainDrop(pool, 1, {}));
}

TEST_F(RainDropsJobTest, OneSizeForEveryDropWhenTheSizeRangeIsOneValue) {
  std::vector<RainDrop> pool(16);
  RainDropSpawnSettings settings;
  // With equal bounds, (size - min) / (max - min) would be 0 / 0, a NaN that would spread into the
  // speed. The lower bound of 0.025 checked below shows that such drops keep their drawn s0, as if
  // t were 0.
  settings.minMaxSize = {0.02f, 0.02f};
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(SpawnRainDrop(pool, 1, settings));
  for (const RainDrop& drop : pool) {
    EXPECT_EQ(drop.size, 0.02f);
    EXPECT_FALSE(std::isnan(drop.speedMultiplier));
    EXPECT_GE(drop.speedMultiplier, 0.025f);
  }
}

TEST_F(RainDropsJobTest, ADropWithALifetimeFactorOfOnePointTwoKeepsItsFullSizeForASixthOfItsLife) {
  RainDropsJob job = MakeJob(1);
  job.gravity = {0, 0};
  job.dt = 0.25f;
  // No gravity and a tiny speed multiplier keep the drop near the centre, so the long steps below
  // cannot carry it past the border and end it early.
  job.drops[0] = {{0, 0}, 0.04f, 5 * 1.2f, 0.0001f, true};
  // Full size while at least dropLifetime is left: the first 0.2 * 5 = 1 s of its 6 s.
  for (float left : {5.75f, 5.5f, 5.25f, 5.0f}) {
    job.Execute(0);
    ASSERT_EQ(job.flags[0], 1);
    EXPECT_FLOAT_EQ(job.drops[0].lifetime, left);
    EXPECT_NEAR(VisibleSize(job.matrices[0], job.aspect), 0.04f, 1e-6f) << left;
  }
  float previous = 0.04f;
  for (float left : {4.75f, 3.0f, 1.0f, 0.25f}) {
    // Picks the step that lands the lifetime exactly on the wanted value, for example 4.75 - 3 =
    // 1.75 s.
    job.dt = job.drops[0].lifetime - left;
    job.Execute(0);
    const float shown = VisibleSize(job.matrices[0], job.aspect);
    const float life = left / 5;
    // The size follows a smoothstep of the remaining life: with 3 s left, life is 0.6 and 0.36 *
    // 1.8 = 0.648, so 0.04 shows as 0.02592.
    EXPECT_NEAR(shown, 0.04f * life * life * (3 - 2 * life), 1e-6f) << left;
    EXPECT_LT(shown, previous);
    previous = shown;
  }
  job.dt = 0.25f;
  // The last 0.25 s is used up to exactly 0, which already counts as dead.
  job.Execute(0);
  EXPECT_FALSE(job.drops[0].active);
  EXPECT_EQ(job.flags[0], 0);
}

TEST_F(RainDropsJobTest, DropsPastTheBorderOrOutOfTimeDieAndFreeSlotsDrawNothing) {
  RainDropsJob job = MakeJob(4);
  job.drops[0] = {{0, 1.2999f}, 0.03f, 3, 1, true};  // runs down, stays
  job.drops[1] = {{0, -1.2999f}, 0.03f, 3, 1, true};  // runs down, out
  // Its 0.01 s is shorter than one step of 1/60 s, so it ends within this step.
  job.drops[2] = {{0, 0}, 0.03f, 0.01f, 1, true};     // dries up
  job.drops[3] = {{0, 0}, 0.03f, 3, 1, false};
  // A stale flag from an earlier drop: the job must clear it for an inactive slot, or packing
  // would draw the old matrix again.
  job.flags[3] = 1;
  for (int i = 0; i < 4; ++i) job.Execute(i);
  EXPECT_EQ(job.flags[0], 1);
  EXPECT_TRUE(job.drops[0].active);
  EXPECT_EQ(job.flags[1], 0);
  EXPECT_FALSE(job.drops[1].active);
  EXPECT_LT(job.drops[1].position.y, -1.3f);
  EXPECT_EQ(job.flags[2], 0);
  EXPECT_FALSE(job.drops[2].active);
  EXPECT_EQ(job.flags[3], 0);
  // A drop's matrix puts its centre at its screen point in 0..1.
  EXPECT_NEAR(job.matrices[0](0, 3), 0.5f + 0.5f * job.drops[0].position.x, 1e-6f);
  EXPECT_NEAR(job.matrices[0](1, 3), 0.5f + 0.5f * job.drops[0].position.y, 1e-6f);
}

TEST_F(RainDropsJobTest, PackingKeepsSlotOrderAndStopsAtTheBuffer) {
  std::vector<int> flags{0, 1, 1, 0, 1, 1};
  std::vector<Matrix4x4> matrices(6);
  // Each matrix carries its slot index as x translation, so the packed order can be read back.
  // Slots 1, 2, 4 and 5 are flagged; a buffer of three therefore leaves out slot 5.
  for (int i = 0; i < 6; ++i) matrices[static_cast<size_t>(i)] = Matrix4x4::Translate({static_cast<float>(i), 0, 0});
  std::vector<Matrix4x4> packed(3);
  EXPECT_EQ(PackRainDrops(flags, matrices, packed), 3);
  EXPECT_EQ(packed[0](0, 3), 1);
  EXPECT_EQ(packed[1](0, 3), 2);
  EXPECT_EQ(packed[2](0, 3), 4);
  std::vector<Matrix4x4> roomy(512);
  EXPECT_EQ(PackRainDrops(flags, matrices, roomy), 4);
}

// The step of a full pool on the workers gives the same bits whatever their number.
TEST_F(RainDropsJobTest, AFullPoolStepsAlikeOnOneAndOnEightWorkers) {
  auto run = [](int workers) {
    engine::jobs::JobsUtility::SetJobWorkerCount(workers);
    RainDropsJob job = MakeJob(512);
    job.cameraVelocity = {2, -1, 20};
    job.cameraVelocityXY = {2, -1};
    // The same seed for both runs gives them identical starting pools, leaving the worker count as
    // the difference.
    engine::Random::InitState(5);
    std::vector<RainDrop> pool(512);
    while (SpawnRainDrop(pool, 1, {})) {
    }
    job.drops.CopyFrom(pool);
    // Each step reads the drops left by the one before, so it must be complete before the next is
    // scheduled.
    for (int step = 0; step < 30; ++step) job.Schedule().Complete();
    std::vector<Matrix4x4> packed(512);
    const int count = PackRainDrops(job.flags.AsSpan(), job.matrices.AsSpan(), packed);
    packed.resize(static_cast<size_t>(count));
    std::vector<RainDrop> drops(job.drops.AsSpan().begin(), job.drops.AsSpan().end());
    return std::make_pair(drops, packed);
  };
  const auto one = run(1);
  const auto eight = run(8);
  // Guards against an empty comparison. The 30 steps cover 0.5 s and the shortest lifetime is 4 s,
  // so drops are lost here by crossing the border.
  ASSERT_GT(one.second.size(), 100u);
  ASSERT_EQ(one.second.size(), eight.second.size());
  EXPECT_EQ(std::memcmp(one.second.data(), eight.second.data(), one.second.size() * sizeof(Matrix4x4)), 0);
  for (size_t i = 0; i < one.first.size(); ++i) {
    // Fields are compared one by one, since padding bytes in RainDrop may differ; memcmp on each
    // float also tells 0 from -0, which == would not.
    EXPECT_EQ(std::memcmp(&one.first[i].position, &eight.first[i].position, sizeof(engine::Vector2)), 0) << i;
    EXPECT_EQ(std::memcmp(&one.first[i].lifetime, &eight.first[i].lifetime, sizeof(float)), 0) << i;
    EXPECT_EQ(one.first[i].active, eight.first[i].active) << i;
  }
}

}  // namespace
