// The lens drops' step at its cap: 512 live drops advanced once and packed, on one worker and on
// eight. Reports microseconds per step on each, the speed-up, the step's share of a 60 fps frame,
// and refuses to report when the two worker counts leave different bits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "engine/math/Random.h"
#include "rendering/RainDropsJob.h"
#include "rendering/RainDropsSimulator.h"

namespace {

using engine::Matrix4x4;
using engine::jobs::NativeArray;

constexpr int kDrops = RainDropsSimulator::MaxInstances;

// A full pool of drops that neither dry up nor leave the lens, so every step has 512 to move.
struct FullLens {
  RainDropsJob job;
  std::vector<Matrix4x4> packed = std::vector<Matrix4x4>(kDrops);
  int count = 0;

  FullLens() {
    job.dt = 1.0f / 60;
    job.velocityForce = 0.015f;
    job.centerVelocity = 0.025f;
    job.smearStretch = 0.25f;
    job.killBorder = 1e9f;
    job.dropLifetime = 5;
    job.gravity = {0, -0.4f};
    job.cameraVelocity = {1.5f, -0.2f, 30};
    job.cameraVelocityXY = {1.5f, -0.2f};
    job.aspect = 480.0f / 270.0f;
    job.drops = NativeArray<RainDrop>(kDrops);
    job.matrices = NativeArray<Matrix4x4>(kDrops);
    job.flags = NativeArray<int>(kDrops);
    engine::Random::InitState(51);
    std::vector<RainDrop> pool(kDrops);
    RainDropSpawnSettings settings;
    settings.dropLifetime = 1e9f;
    while (SpawnRainDrop(pool, 1, settings)) {
    }
    job.drops.CopyFrom(pool);
  }

  void Step() {
    job.Schedule().Complete();
    count = PackRainDrops(job.flags.AsSpan(), job.matrices.AsSpan(), packed);
  }
};

void LensRainStep(benchmark::State& state) {
  engine::jobs::JobsUtility::SetJobWorkerCount(static_cast<int>(state.range(0)));
  FullLens lens;
  for (auto _ : state) {
    lens.Step();
    benchmark::DoNotOptimize(lens.packed.data());
    benchmark::ClobberMemory();
  }
  if (lens.count != kDrops) state.SkipWithError("not every drop was drawn");
  state.counters["drops"] = lens.count;
  state.SetLabel(std::to_string(engine::jobs::JobsUtility::JobWorkerCount()) + " workers");
}
BENCHMARK(LensRainStep)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same steps on 1 and on 8 workers, timed side by side; the drops and packed matrices must
// come out bit for bit the same.
void LensRainSpeedUp(benchmark::State& state) {
  constexpr int kSteps = 2000;
  double microseconds[2] = {0, 0};
  FullLens runs[2];
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      engine::jobs::JobsUtility::SetJobWorkerCount(i == 0 ? 1 : 8);
      const auto began = std::chrono::steady_clock::now();
      for (int step = 0; step < kSteps; ++step) runs[i].Step();
      microseconds[i] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count();
    }
  }
  bool same = runs[0].count == runs[1].count &&
              std::memcmp(runs[0].packed.data(), runs[1].packed.data(), sizeof(Matrix4x4) * kDrops) == 0;
  for (int i = 0; i < kDrops && same; ++i) {
    const RainDrop &a = runs[0].job.drops[i], &b = runs[1].job.drops[i];
    same = std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.lifetime, &b.lifetime, sizeof a.lifetime) == 0 && a.active == b.active;
  }
  if (!same) {
    state.SkipWithError("1 and 8 workers left different drops");
    return;
  }
  const double one = microseconds[0] / kSteps, eight = microseconds[1] / kSteps;
  state.counters["us_per_step_1_worker"] = one;
  state.counters["us_per_step_8_workers"] = eight;
  state.counters["speed_up"] = one / eight;
  // A 60 fps frame is 16,667 us; the step should stay under a tenth of it.
  state.counters["share_of_60fps_frame"] = eight / (1e6 / 60);
}
BENCHMARK(LensRainSpeedUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
