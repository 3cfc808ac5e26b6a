#include "rendering/PhysicsJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "support/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector4;
using engine::jobs::NativeArray;
using WindshieldEffects::Droplet;
using WindshieldEffects::PhysicsJob;
using WindshieldEffects::WiperData;

// A 4 x 4 grid on a 4 x 4 plane (cells of one unit), 3 slots, at rest unless a case says so.
struct Grid {
  static constexpr int kSize = 4, kSlots = 3;
  NativeArray<Droplet> in{kSize * kSize * kSlots}, out{kSize * kSize * kSlots};
  NativeArray<int> inCounts{kSize * kSize}, outCounts{kSize * kSize};
  PhysicsJob job;

  Grid() {
    for (int i = 0; i < in.Length(); ++i) in[i] = out[i] = Droplet::Empty();
    job.inDrops = in;
    job.inCounts = inCounts;
    job.outDrops = out;
    job.outCounts = outCounts;
    job.gridX = job.gridY = kSize;
    job.maxPerCell = kSlots;
    job.windshieldSize = {kSize, kSize};
    job.maxVelocity = 1;
    job.speedMultiplier = 1;
    job.startVelocity = 1;
    job.minDropletSize = 0.5f;
    job.maxDropletSize = 0.2f;
  }
  void Put(int cx, int cy, Droplet d) {
    const int cell = cy * kSize + cx;
    in[cell * kSlots + inCounts[cell]++] = d;
  }
  void Run() {
    for (int i = 0; i < kSize * kSize; ++i) job.Execute(i);
  }
  int OutCount(int cx, int cy) const { return outCounts[cy * kSize + cx]; }
  Droplet OutAt(int cx, int cy, int slot) const { return out[(cy * kSize + cx) * kSlots + slot]; }
  int Spawned() const {
    int total = 0;
    for (int i = 0; i < kSize * kSize; ++i) total += outCounts[i];
    return total;
  }
};

Droplet Moving(Vector2 position, Vector2 velocity) { return {position, velocity, 0.3f}; }

// The hash rounds each sine to single precision: the same input gives the same bits.
TEST(DropletHashTest, NumbersAreFractionsAndRepeatForTheSameCellAndTime) {
  const engine::Vector3 v{0.5f + 3, 0.5f + 7, 1};
  const engine::Vector3 a = WindshieldEffects::Rand3dTo3d(v), b = WindshieldEffects::Rand3dTo3d(v);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.x), std::bit_cast<std::uint32_t>(b.x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.z), std::bit_cast<std::uint32_t>(b.z));
  for (float f : {a.x, a.y, a.z}) {
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_NE(a.x, WindshieldEffects::Rand3dTo3d({0.5f + 4, 0.5f + 7, 1}).x);
}

// A droplet moves by at most maxVelocity x dt; the new cell is its position over the cell size,
// truncated toward zero, so half a cell beyond the lower-left edge still lands in cell 0.
TEST(PhysicsJobTest, NewCellTruncatesTowardZeroAndDropsWhatLeavesTheGlass) {
  struct Case {
    const char* name;
    Vector2 start, velocity;
    int cx, cy;  // -1: dropped
  };
  const Case cases[] = {
      {"stays", {1.5f, 1.5f}, {0, 0}, 1, 1},
      {"half a cell left of the glass", {0.1f, 2.5f}, {-1, 0}, 0, 2},  // 0.1 - 0.6 = -0.5
      {"half a cell below the glass", {2.5f, 0.1f}, {0, -1}, 2, 0},
      {"a full cell left of the glass", {-0.5f, 2.5f}, {-1, 0}, -1, -1},  // -0.5 - 0.6 = -1.1
      {"beyond the right edge", {3.9f, 2.5f}, {1, 0}, -1, -1},
      {"into the next cell", {1.9f, 1.5f}, {1, 0}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    grid.job.deltaTime = 0.6f;
    const int cx = std::clamp(static_cast<int>(c.start.x), 0, 3), cy = std::clamp(static_cast<int>(c.start.y), 0, 3);
    grid.Put(cx, cy, Moving(c.start, c.velocity));
    grid.Run();
    if (c.cx < 0) {
      EXPECT_EQ(grid.Spawned(), 0);
      continue;
    }
    ASSERT_EQ(grid.OutCount(c.cx, c.cy), 1);
    EXPECT_EQ(grid.Spawned(), 1);
  }
}

// A cell full of live droplets spawns nothing; a cell with an empty slot spawns at most one;
// the threshold is a percentage of cells (0 never, 100 nearly always); the spawn clock needs a
// spawn event inside the step, which a rate of 500 has in every step of 2 ms or more.
TEST(PhysicsJobTest, SpawnThresholdAndRateDecideWhichCellsGetADroplet) {
  struct Case {
    const char* name;
    float threshold, rate, dt;
    int minSpawned, maxSpawned;
  };
  const Case cases[] = {
      {"threshold 0 never spawns", 0, 500, 0.1f, 0, 0},
      {"threshold 100 spawns nearly everywhere", 100, 500, 0.1f, 15, 16},
      {"threshold over 100 is 100", 250, 500, 0.1f, 15, 16},
      {"rate 0 never spawns", 100, 0, 0.1f, 0, 0},
      {"dt 0 spawns nothing", 100, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    grid.job.spawnThreshold = c.threshold;
    grid.job.spawnRate = c.rate;
    grid.job.deltaTime = c.dt;
    grid.job.time = 12.3456f;
    grid.Run();
    EXPECT_GE(grid.Spawned(), c.minSpawned);
    EXPECT_LE(grid.Spawned(), c.maxSpawned);
    for (int i = 0; i < 16; ++i) EXPECT_LE(grid.outCounts[i], 1);
  }

  // At 500 per second a spawn event falls in every step of 2 ms or longer, whatever the time.
  for (float dt : {0.002f, 0.0025f, 0.004f, 0.033f}) {
    for (int k = 0; k < 200; ++k) {
      Grid grid;
      grid.job.spawnThreshold = 100;
      grid.job.spawnRate = 500;
      grid.job.deltaTime = dt;
      grid.job.time = 3.0f + static_cast<float>(k) * 0.00137f;
      grid.Run();
      ASSERT_GT(grid.Spawned(), 0) << "dt " << dt << " time " << grid.job.time;
    }
  }
}

TEST(PhysicsJobTest, AFullCellSpawnsNothingAndSpawnsLandInsideTheirCellAtTheirSize) {
  Grid grid;
  grid.job.spawnThreshold = 100;
  grid.job.spawnRate = 500;
  grid.job.deltaTime = 0.1f;
  grid.job.time = 5;
  grid.job.movement = {0, -2};
  for (int s = 0; s < Grid::kSlots; ++s) grid.Put(1, 1, Moving({1.5f, 1.5f}, {0, 0}));
  grid.Run();
  EXPECT_EQ(grid.OutCount(1, 1), Grid::kSlots);  // the three droplets, no newcomer
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      if (cx == 1 && cy == 1) continue;
      if (grid.OutCount(cx, cy) == 0) continue;
      const Droplet d = grid.OutAt(cx, cy, 0);
      EXPECT_GE(d.position.x, static_cast<float>(cx));
      EXPECT_LE(d.position.x, static_cast<float>(cx + 1));
      EXPECT_GE(d.size, 0.2f);
      EXPECT_LE(d.size, 0.5f);
      EXPECT_LE(d.velocity.y, 0);  // along the glass's acceleration
    }
}

// Two grids with the same shape, time and settings spawn at the same places (job order aside).
TEST(PhysicsJobTest, TwoSimulatorsSpawnAtTheSamePlaces) {
  Grid a, b;
  for (Grid* g : {&a, &b}) {
    g->job.spawnThreshold = 30;
    g->job.spawnRate = 500;
    g->job.deltaTime = 0.033f;
    g->job.time = 41.25f;
  }
  a.Run();
  for (int i = 15; i >= 0; --i) b.job.Execute(i);
  int spawned = 0;
  for (int i = 0; i < 16; ++i) {
    ASSERT_EQ(a.outCounts[i], b.outCounts[i]);
    if (a.outCounts[i] == 0) continue;
    ++spawned;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.out[i * Grid::kSlots].position),
              std::bit_cast<std::uint64_t>(b.out[i * Grid::kSlots].position));
  }
  EXPECT_GT(spawned, 0);
}

// Droplets more than one per cell pull each other's velocity; more neighbours damp less.
TEST(PhysicsJobTest, NeighboursPullVelocitiesWithinTheInfluenceDistance) {
  struct Case {
    const char* name;
    float distance;
    float expectedX;  // of the still droplet's velocity after the pull, before damping (drag 0)
  };
  const Case cases[] = {{"in reach", 0.5f, 0.5f * 0.4f}, {"out of reach", 0.05f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    grid.job.enableDropsInfluence = true;
    grid.job.dropsInfluenceDistance = c.distance;
    grid.job.dropsInfluenceProportion = 0.5f;
    grid.job.deltaTime = 0.001f;
    grid.Put(1, 1, Moving({1.5f, 1.5f}, {0, 0}));
    grid.Put(1, 1, Moving({1.6f, 1.5f}, {0.4f, 0}));
    grid.Run();
    ASSERT_EQ(grid.OutCount(1, 1), 2);
    std::set<float> xs;
    for (int s = 0; s < 2; ++s) xs.insert(grid.OutAt(1, 1, s).velocity.x);
    EXPECT_NEAR(*xs.begin(), c.expectedX, 1e-5f);
  }
}

// One wiper: pivot at (2, 0), blade from 0.5 to 1.5 units out; it swept from pointing right
// (earlier) to pointing up (now).
WiperData SweptQuarter() {
  WiperData w;
  w.origin = {2, 0};
  w.pos = Vector4{2, 0.5f, 2, 1.5f};
  w.prevPos = Vector4{2.5f, 0, 3.5f, 0};
  return w;
}

TEST(WiperGeometryTest, SweptRegionIsTheRingSectorBetweenTheTwoBlades) {
  const WiperData w = SweptQuarter();
  struct Case {
    const char* name;
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {
      {"between the blades", {2.7f, 0.7f}, true},
      {"too close to the pivot", {2.2f, 0.2f}, false},
      {"beyond the blade tip", {3.2f, 1.2f}, false},
      {"beyond the current blade", {1.3f, 0.7f}, false},
      {"below the earlier blade", {2.7f, -0.3f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(WindshieldEffects::IsPointBetweenWiper(c.p, w), c.inside) << c.name;

  // A blade that has not moved sweeps nothing.
  WiperData still = w;
  still.prevPos = still.pos;
  EXPECT_FALSE(WindshieldEffects::IsPointBetweenWiper({2.7f, 0.7f}, still));
  // A pivot on the blade's inner end sweeps the plain wedge.
  WiperData pivotOnBlade{{2, 0}, Vector4{2, 0, 2, 1.5f}, Vector4{2, 0, 3.5f, 0}};
  EXPECT_TRUE(WindshieldEffects::IsPointBetweenWiper({2.5f, 0.5f}, pivotOnBlade));
  EXPECT_FALSE(WindshieldEffects::IsPointBetweenWiper({1.5f, 0.5f}, pivotOnBlade));
}

TEST(WiperGeometryTest, SegmentsCrossInsideBothAndNotWhenParallel) {
  Vector2 c;
  EXPECT_TRUE(WindshieldEffects::ComputeLineSegmentCross({0, 0}, {2, 2}, {0, 2}, {2, 0}, c));
  EXPECT_EQ(c, Vector2(1, 1));
  EXPECT_FALSE(WindshieldEffects::ComputeLineSegmentCross({0, 0}, {0.5f, 0.5f}, {0, 2}, {2, 0}, c));
  EXPECT_FALSE(WindshieldEffects::ComputeLineSegmentCross({0, 0}, {1, 0}, {0, 1}, {1, 1}, c));
  EXPECT_EQ(c, Vector2(0, 0));
}

// A droplet about to cross the blade stops at it and slides along; one the blade swept over is
// put on the blade line and pushed off it sideways at the wipers' speed.
TEST(PhysicsJobTest, ABladeStopsADropletAndPushesTheOnesItSweptOver) {
  Grid grid;
  NativeArray<WiperData> wipers(1);
  // Blade now along x = 2 from y 0.5 to 1.5; its earlier position lay to the right, pointing right.
  wipers[0] = SweptQuarter();
  grid.job.wipers = wipers;
  grid.job.wipersEnabled = true;
  grid.job.wipersSpeed = 2;

  // Stopped: left of the blade (outside the swept region), heading right through it.
  Vector2 p{1.8f, 1}, v{0.5f, 0.1f};
  grid.job.wipersThreshold = 0.9f;
  grid.job.HandleWiperGeometric(p, v);
  EXPECT_EQ(p, Vector2(1.8f, 1));
  EXPECT_NEAR(p.x + v.x, 2, 1e-5f);      // ends its move on the blade
  EXPECT_NEAR(p.y + v.y, 1.1f, 1e-5f);   // having slid along it

  // Pushed: inside the swept region; it jumps onto the blade line and moves off it to the left
  // (away from the earlier blade), at strength x speed x distance.
  struct Case {
    const char* name;
    float threshold;
    bool pushed;
  };
  const Case cases[] = {{"threshold 0.9", 0.9f, true}, {"threshold 1 switches the push off", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.job.wipersThreshold = c.threshold;
    Vector2 q{2.6f, 0.8f}, u{0, 0};
    Vector2 wiping;
    float strength = 0;
    ASSERT_TRUE(grid.job.IsPointBetweenAnyWiper(q, wiping, strength));
    EXPECT_EQ(strength, 1.0f);
    EXPECT_NEAR((q + wiping - Vector2(2, 0)).magnitude(), (q - Vector2(2, 0)).magnitude(), 1e-4f);
    grid.job.HandleWiperGeometric(q, u);
    if (c.pushed) {
      EXPECT_NEAR(q.x, 2, 1e-4f);
      EXPECT_NEAR(q.y, 1, 1e-4f);
      EXPECT_LT(u.x, 0);
      EXPECT_NEAR(u.y, 0, 1e-5f);
      EXPECT_NEAR(u.magnitude(), 2 * wiping.magnitude(), 1e-4f);
    } else {
      EXPECT_EQ(q, Vector2(2.6f, 0.8f));
      EXPECT_EQ(u, Vector2(0, 0));
    }
  }
}

// Wipers switched off, or on with no records, never push a droplet that sits where a blade swept.
TEST(PhysicsJobTest, WithoutWipersDropletsAreNeverPushed) {
  struct Case {
    const char* name;
    bool enabled;
    int records;
  };
  const Case cases[] = {{"switched off", false, 1}, {"on with no records", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Grid grid;
    NativeArray<WiperData> wipers(c.records);
    for (int i = 0; i < c.records; ++i) wipers[i] = SweptQuarter();
    grid.job.wipers = wipers;
    grid.job.wipersEnabled = c.enabled;
    grid.job.wipersSpeed = 2;
    grid.job.deltaTime = 0.1f;
    Droplet d = Moving({2.6f, 0.8f}, {0.2f, 0});
    grid.job.UpdateVelocity(d, 0);
    EXPECT_EQ(d.velocity, Vector2(0.2f, 0));
    EXPECT_EQ(d.position, Vector2(2.6f, 0.8f));
  }
}

TEST(PhysicsJobTest, VelocityIsCappedAndDampedByDrag) {
  Grid grid;
  grid.job.deltaTime = 0.1f;
  grid.job.drag = 0.2f;
  grid.job.movement = {0, -50};
  Droplet d = Moving({2, 2}, {0, 0});
  grid.job.UpdateVelocity(d, 0);
  EXPECT_NEAR(d.velocity.magnitude(), 1, 1e-6f);  // capped at maxVelocity
  grid.job.movement = {0, 0};
  d.velocity = {0.5f, 0};
  grid.job.UpdateVelocity(d, 0);
  EXPECT_NEAR(d.velocity.x, 0.5f * std::exp(-10 * 0.1f * 0.2f), 1e-6f);
  grid.job.UpdatePosition(d);
  EXPECT_NEAR(d.position.x, 2 + d.velocity.x * 0.1f, 1e-6f);
}

}  // namespace
