// Solving the glass blur's kernels for a 1080p screen, as on a size, scale or strength change,
// at both ends of the advised strength range.
#include <benchmark/benchmark.h>

#include <vector>

#include "rendering/BlurKernels.h"

namespace {

using WindshieldEffects::BlurKernels;
using WindshieldEffects::Kernel;
using WindshieldEffects::LevelSize;
using WindshieldEffects::PrefilterMode;

void ComputeKernels1080p(benchmark::State& state) {
  const float strength = state.range(0) == 0 ? BlurKernels::RecommendedMinStrength
                                             : BlurKernels::RecommendedMaxStrength;
  constexpr int kLevels = 7;
  std::vector<LevelSize> sizes(kLevels + 1), effective(kLevels + 1);
  std::vector<Kernel> kernels(2 * kLevels);
  BlurKernels::ComputeSizes(1920, 1080, sizes);
  BlurKernels::ScaleSizes(sizes, 1, 1, effective);
  for (auto _ : state) {
    BlurKernels::ComputeKernels(sizes, effective, strength, PrefilterMode::Box4, kernels);
    benchmark::DoNotOptimize(kernels.data());
    benchmark::ClobberMemory();
  }
  state.SetLabel(state.range(0) == 0 ? "strength 3.5" : "strength 4.45");
}
BENCHMARK(ComputeKernels1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
