// One droplet step of a windshield at the default grid (256 x 128 cells, 5 slots) filled by a
// minute of heavy rain, on one job worker and on eight: milliseconds per step, the speed-up, and
// whether both left the same droplets in each cell (as sets: the slot order inside a cell follows
// the atomic claims).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "rendering/DropsPhysicsSimulator.h"
#include "rendering/WindshieldRain.h"

namespace {

using engine::jobs::JobsUtility;
using engine::jobs::NativeArray;
using WindshieldEffects::ClearConsumedJob;
using WindshieldEffects::Droplet;
using WindshieldEffects::DropsPhysicsSimulator;
using WindshieldEffects::PhysicsJob;
using WindshieldEffects::SimulationParams;
using WindshieldEffects::ZeroIntArrayJob;

constexpr int kX = 256, kY = 128, kSlots = WindshieldEffects::WindshieldRain::MAX_DROPLETS_IN_CELL;
constexpr int kCells = kX * kY;
constexpr float kTick = 0.033f;

SimulationParams HeavyRain(float time) {
  const float cell = 1.0f / kX;  // the 1 x 1 plane's smaller cell side
  SimulationParams p;
  p.deltaTime = kTick;
  p.time = time;
  p.movement = {0.002f, -0.01f};  // gravity through the glass's tilt, as the acceleration probe gives it
  p.drag = 0.2f;
  p.speedMultiplier = 1;
  p.startVelocity = 1;
  p.maxVelocity = 1;
  p.minDropletSize = 0.5f * cell;
  p.maxDropletSize = 0.2f * cell;
  p.spawnRate = 500;
  p.spawnThreshold = 2;
  p.enableDropsInfluence = true;
  p.dropsInfluenceDistance = cell;
  p.dropsInfluenceProportion = 0.5f;
  p.dropsInfluenceAddition = 0.2f;
  return p;
}

struct FilledGrid {
  DropsPhysicsSimulator sim;
  NativeArray<Droplet> in;
  NativeArray<int> inCounts;
  float time = 0;
  int live = 0;

  FilledGrid() {
    sim.Initialize(kX, kY, kSlots, {1, 1});
    NativeArray<Droplet> a(kCells * kSlots), b(kCells * kSlots);
    NativeArray<int> ca(kCells), cb(kCells);
    for (int i = 0; i < a.Length(); ++i) a[i] = b[i] = Droplet::Empty();
    // A minute of ticks, as the scheduler gives them; each clearing leaves the next Out zeroed.
    for (int step = 0; step < 1800; ++step, time += kTick) {
      JobsUtility::ScheduleParallelFor(sim.MakePhysicsJob(HeavyRain(time), a, ca, b, cb), kCells,
                                       DropsPhysicsSimulator::kCellBatch)
          .Complete();
      JobsUtility::ScheduleParallelFor(ClearConsumedJob{ca, a, kX, kSlots, Droplet::Empty()}, kCells,
                                       DropsPhysicsSimulator::kCellBatch)
          .Complete();
      std::swap(a, b);
      std::swap(ca, cb);
    }
    in = a;
    inCounts = ca;
    for (int i = 0; i < kCells; ++i) live += std::min(inCounts[i], kSlots);
  }

  static FilledGrid& Get() {
    static FilledGrid grid;
    return grid;
  }
};

using Cells = std::vector<std::multiset<std::pair<float, float>>>;

struct Reference {
  double msPerStep = 0;
  Cells cells;
  std::vector<int> claims;
};
Reference reference;

void DropletStep(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  FilledGrid& grid = FilledGrid::Get();
  JobsUtility::SetJobWorkerCount(workers);
  NativeArray<Droplet> out(kCells * kSlots);
  NativeArray<int> counts(kCells);
  const PhysicsJob job = grid.sim.MakePhysicsJob(HeavyRain(grid.time), grid.in, grid.inCounts, out, counts);
  double seconds = 0, zeroSeconds = 0;
  for (auto _ : state) {
    // A step's Out counts come zeroed by the clearing of the step before; here a job of its own
    // zeroes them, timed apart, to show what a zeroing before the physics would cost the step.
    const auto zeroing = std::chrono::steady_clock::now();
    JobsUtility::ScheduleParallelFor(ZeroIntArrayJob{counts}, kCells, DropsPhysicsSimulator::kZeroBatch).Complete();
    const auto start = std::chrono::steady_clock::now();
    JobsUtility::ScheduleParallelFor(job, kCells, DropsPhysicsSimulator::kCellBatch).Complete();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    zeroSeconds += std::chrono::duration<double>(start - zeroing).count();
    benchmark::ClobberMemory();
  }
  const double steps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double ms = seconds * 1000 / steps;
  state.counters["zero_ms"] = zeroSeconds * 1000 / steps;
  // The machine is shared: the figures mean little without the load they were taken under.
  if (std::ifstream loadavg("/proc/loadavg"); loadavg) {
    double load = 0;
    if (loadavg >> load) state.counters["load"] = load;
  }

  Cells cells(kCells);
  std::vector<int> claims(kCells);
  for (int i = 0; i < kCells; ++i) {
    claims[static_cast<size_t>(i)] = counts[i];
    for (int s = 0; s < std::min(counts[i], kSlots); ++s)
      cells[static_cast<size_t>(i)].insert({out[i * kSlots + s].position.x, out[i * kSlots + s].position.y});
  }
  state.counters["live_droplets"] = grid.live;
  state.counters["ms_per_step"] = ms;
  if (workers == 1) {
    reference = {ms, std::move(cells), std::move(claims)};
  } else if (reference.msPerStep > 0) {
    state.counters["speedup"] = reference.msPerStep / ms;
    bool same = claims == reference.claims;
    // A cell more droplets reach than it has slots keeps whichever claimed first.
    for (int i = 0; same && i < kCells; ++i)
      if (claims[static_cast<size_t>(i)] <= kSlots) same = cells[static_cast<size_t>(i)] == reference.cells[static_cast<size_t>(i)];
    state.counters["same_cells"] = same ? 1 : 0;
    if (!same) state.SkipWithError("the cells hold other droplets than on one worker");
  }
  JobsUtility::SetJobWorkerCount(JobsUtility::JobWorkerMaximumCount());
}
BENCHMARK(DropletStep)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
