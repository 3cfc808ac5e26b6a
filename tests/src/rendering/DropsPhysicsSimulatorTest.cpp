#include "rendering/DropsPhysicsSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "support/EngineTest.h"

namespace {

using engine::Vector2;
using engine::render::GraphicsBuffer;
using WindshieldEffects::Droplet;
using WindshieldEffects::DropsPhysicsSimulator;
using WindshieldEffects::SimulationParams;

class DropsPhysicsSimulatorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Camera")->AddComponent<engine::render::Camera>();
  }
  static SimulationParams Rain() {
    SimulationParams p;
    p.deltaTime = 0.033f;
    p.time = 10;
    p.maxVelocity = 1;
    p.speedMultiplier = 1;
    p.startVelocity = 1;
    p.minDropletSize = 0.01f;
    p.maxDropletSize = 0.004f;
    p.spawnRate = 500;
    p.spawnThreshold = 100;
    p.movement = {0, -1};
    return p;
  }
};

// The step's jobs run between the call and the frame's first camera; the step then flips In and
// Out, so the grid it wrote is what the surface uploads and the next step reads.
TEST_F(DropsPhysicsSimulatorTest, AStepEndsAtTheNextCameraAndFlipsInAndOut) {
  DropsPhysicsSimulator sim;
  sim.Initialize(32, 16, 5, {1, 0.5f});
  ASSERT_TRUE(sim.IsInitialized());
  auto step = sim.Simulate(Rain(), {});
  EXPECT_EQ(sim.pingPong(), 0);
  EXPECT_EQ(sim.LiveDropletCount(), 0);
  harness.Step();
  EXPECT_EQ(sim.pingPong(), 1);
  const int first = sim.LiveDropletCount();
  EXPECT_GT(first, 32 * 16 * 9 / 10);

  GraphicsBuffer droplets(GraphicsBuffer::Target::Structured, 32 * 16 * 5, sizeof(Droplet));
  GraphicsBuffer counts(GraphicsBuffer::Target::Structured, 32 * 16, sizeof(int));
  sim.CopyDropletsTo(&droplets);
  sim.CopyCountsTo(&counts);
  int uploaded = 0;
  for (int c : counts.GetData<int>()) uploaded += c;
  EXPECT_EQ(uploaded, first);
  EXPECT_GT(droplets.GetData<Droplet>()[0].size, 0);

  // The next step reads that grid: the droplets live on and more spawn.
  SimulationParams next = Rain();
  next.time = 10.033f;
  auto second = sim.Simulate(next, {});
  harness.Step();
  EXPECT_EQ(sim.pingPong(), 0);
  EXPECT_GT(sim.LiveDropletCount(), first);

  sim.Reset();
  EXPECT_EQ(sim.LiveDropletCount(), 0);
  EXPECT_EQ(sim.pingPong(), 0);
}

// Destroying the surface cancels the wait: the jobs still finish, the grids stay as they were.
TEST_F(DropsPhysicsSimulatorTest, ACancelledStepFinishesItsJobsAndFlipsNothing) {
  DropsPhysicsSimulator sim;
  sim.Initialize(16, 8, 5, {1, 0.5f});
  engine::CancellationTokenSource source;
  auto step = sim.Simulate(Rain(), source.Token());
  source.Cancel();
  EXPECT_EQ(step.Status(), engine::TaskStatus::Canceled);
  EXPECT_EQ(sim.pingPong(), 0);
  harness.Step();
  EXPECT_EQ(sim.pingPong(), 0);
  sim.Dispose();
  EXPECT_FALSE(sim.IsInitialized());

  // Not initialised: the step completes at once and uploads do nothing.
  auto idle = sim.Simulate(Rain(), {});
  EXPECT_EQ(idle.Status(), engine::TaskStatus::Succeeded);
  GraphicsBuffer counts(GraphicsBuffer::Target::Structured, 4, sizeof(int));
  sim.CopyCountsTo(&counts);
  EXPECT_EQ(counts.uploads(), 0);
}

// Each cell's count is the number of droplets it holds, step after step: a step claims into an
// Out that the clearing of the step before emptied, counts and slots. A cancelled step leaves
// what it wrote in Out, and its clearing empties In; the next step then starts from an empty
// grid into a clean Out, as a first step does.
TEST_F(DropsPhysicsSimulatorTest, EveryStepClaimsIntoACleanOutEvenAfterACancelledStep) {
  constexpr int kX = 16, kY = 8, kSlots = 5;
  using Cells = std::vector<std::multiset<std::pair<float, float>>>;
  auto cellsOf = [&](const DropsPhysicsSimulator& sim, int step) {
    const auto droplets = sim.CurrentDroplets().AsSpan();
    const auto counts = sim.CurrentCounts().AsSpan();
    Cells cells(kX * kY);
    int live = 0;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      size_t held = 0;
      while (held < kSlots && !droplets[cell * kSlots + held].IsEmpty()) {
        cells[cell].insert({droplets[cell * kSlots + held].position.x, droplets[cell * kSlots + held].position.y});
        ++held;
      }
      // A cell more droplets reached than it has slots counts them all and keeps its slots.
      EXPECT_EQ(static_cast<size_t>(std::min(counts[cell], kSlots)), held) << "step " << step << ", cell " << cell;
      live += static_cast<int>(held);
    }
    EXPECT_GT(live, 0) << "step " << step;
    return cells;
  };
  DropsPhysicsSimulator sim;
  sim.Initialize(kX, kY, kSlots, {1, 0.5f});
  SimulationParams p = Rain();
  for (int step = 0; step < 6; ++step, p.time += p.deltaTime) {
    if (step == 2) {
      engine::CancellationTokenSource source;
      auto cancelled = sim.Simulate(p, source.Token());
      source.Cancel();
      harness.Step();
      continue;
    }
    auto next = sim.Simulate(p, {});
    harness.Step();
    ASSERT_EQ(next.Status(), engine::TaskStatus::Succeeded);
    const Cells cells = cellsOf(sim, step);
    if (step != 3) continue;
    DropsPhysicsSimulator fresh;
    fresh.Initialize(kX, kY, kSlots, {1, 0.5f});
    auto first = fresh.Simulate(p, {});
    harness.Step();
    EXPECT_TRUE(cells == cellsOf(fresh, step)) << "the step after the cancelled one holds other droplets";
  }
}

// From the same grid, one step gives the same droplets per cell, as sets, on one worker and on
// eight: only the slot order inside a cell follows the atomic claims (and, in a cell that more
// droplets reach than it has slots, which of them stay).
TEST_F(DropsPhysicsSimulatorTest, WorkerCountDoesNotChangeWhichDropletsEachCellHolds) {
  constexpr int kX = 64, kY = 32, kSlots = 5;
  DropsPhysicsSimulator sim;
  sim.Initialize(kX, kY, kSlots, {2, 1});
  SimulationParams p = Rain();
  p.enableDropsInfluence = true;
  p.dropsInfluenceDistance = 0.03f;
  p.dropsInfluenceProportion = 0.5f;
  for (int k = 0; k < 6; ++k) {
    p.time = 20 + 0.033f * static_cast<float>(k);
    auto step = sim.Simulate(p, {});
    harness.Step();
  }
  p.time = 30;
  using engine::jobs::NativeArray;
  const NativeArray<Droplet> in(std::span<const Droplet>(sim.CurrentDroplets().AsSpan()));
  const NativeArray<int> inCounts(std::span<const int>(sim.CurrentCounts().AsSpan()));
  auto run = [&](int workers) {
    engine::jobs::JobsUtility::SetJobWorkerCount(workers);
    NativeArray<Droplet> out(kX * kY * kSlots);
    NativeArray<int> counts(kX * kY);
    auto job = sim.MakePhysicsJob(p, in, inCounts, out, counts);
    engine::jobs::JobsUtility::ScheduleParallelFor(job, kX * kY, DropsPhysicsSimulator::kCellBatch).Complete();
    std::vector<std::multiset<std::pair<float, float>>> cells(kX * kY);
    std::vector<int> claimed(kX * kY);
    for (int i = 0; i < kX * kY; ++i) {
      claimed[static_cast<size_t>(i)] = counts[i];
      for (int s = 0; s < std::min(counts[i], kSlots); ++s)
        cells[static_cast<size_t>(i)].insert({out[i * kSlots + s].position.x, out[i * kSlots + s].position.y});
    }
    return std::pair(cells, claimed);
  };
  const auto [one, oneClaims] = run(1);
  const auto [eight, eightClaims] = run(8);
  EXPECT_EQ(oneClaims, eightClaims);
  int compared = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    if (oneClaims[i] > kSlots) continue;
    EXPECT_EQ(one[i], eight[i]) << "cell " << i;
    compared += oneClaims[i] > 0;
  }
  EXPECT_GT(compared, kX * kY / 2);
}

TEST_F(DropsPhysicsSimulatorTest, TurbulenceMapIsReadOnceAndAnUnreadableOneIsRefused) {
  DropsPhysicsSimulator sim;
  sim.Initialize(4, 4, 2, {1, 1});
  auto map = std::make_shared<engine::render::Texture2D>(2, 1);
  map->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}});
  SimulationParams p = Rain();
  p.enableTurbulance = true;
  p.turbulanceTexture = map;
  p.turbulanceScale = {1, 1};
  p.turbulanceImpact = 1;
  sim.PrepareTurbulenceData(p);
  const auto job = sim.MakePhysicsJob(p, sim.CurrentDroplets(), sim.CurrentCounts(), sim.CurrentDroplets(),
                                      sim.CurrentCounts());
  ASSERT_EQ(job.turbRes[0], 2);
  EXPECT_EQ(job.turbData[0].x, 1.0f);
  EXPECT_EQ(job.turbData[1].y, 1.0f);
  // Left half of the plane reads texel 0 (red: direction (1, -1)), right half texel 1.
  EXPECT_EQ(job.GetTurbulance({0.25f, 0.5f}, {0.5f, 0}), Vector2(0.5f, -0.5f));
  EXPECT_EQ(job.GetTurbulance({0.75f, 0.5f}, {0.5f, 0}), Vector2(-0.5f, 0.5f));

  DropsPhysicsSimulator other;
  other.Initialize(4, 4, 2, {1, 1});
  map->Apply(true);
  other.PrepareTurbulenceData(p);
  EXPECT_TRUE(log().Contains("[DropsPhysicsSimulator] Turbulence texture is not readable."));
  const auto off = other.MakePhysicsJob(p, other.CurrentDroplets(), other.CurrentCounts(), other.CurrentDroplets(),
                                        other.CurrentCounts());
  EXPECT_EQ(off.turbRes[0], 0);
  EXPECT_EQ(off.GetTurbulance({0.25f, 0.5f}, {0.5f, 0}), Vector2(0, 0));
}

}  // namespace
