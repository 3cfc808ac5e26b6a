// Solving the glass blur's kernels for a 1080p screen, as on a size, scale or strength change,
// at both ends of the advised strength range; and the blur's passes on the processor over a
// 1080p frame, on 1 and 8 workers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/jobs/JobsUtility.h"
#include "engine/render/PixelBuffer.h"
#include "rendering/BlurKernels.h"
#include "rendering/WindshieldBlurPrograms.h"

namespace {

using WindshieldEffects::BlurKernels;
using WindshieldEffects::Kernel;
using WindshieldEffects::LevelSize;
using WindshieldEffects::PrefilterMode;

// Times only the ComputeKernels call: the size pyramid is built once beforehand and the kernels
// vector is overwritten in place on each pass. The benchmark argument is an integer, so it serves
// as an index, 0 for the low end of the strength range and 1 for the high end.
void ComputeKernels1080p(benchmark::State& state) {
  const float strength = state.range(0) == 0 ? BlurKernels::RecommendedMinStrength
                                             : BlurKernels::RecommendedMaxStrength;
  constexpr int kLevels = 7;
  // One entry more than the levels, because entry 0 is the screen itself and entry i is level i;
  // the kernels come in pairs, two per level.
  std::vector<LevelSize> sizes(kLevels + 1), effective(kLevels + 1);
  std::vector<Kernel> kernels(2 * kLevels);
  BlurKernels::ComputeSizes(1920, 1080, sizes);
  BlurKernels::ScaleSizes(sizes, 1, 1, effective);
  for (auto _ : state) {
    BlurKernels::ComputeKernels(sizes, effective, strength, PrefilterMode::Box4, kernels);
    benchmark::DoNotOptimize(kernels.data());
    benchmark::ClobberMemory();
  }
  // The label is fixed text and does not follow the two constants, so it has to be changed along
  // with them.
  state.SetLabel(state.range(0) == 0 ? "strength 3.5" : "strength 4.45");
}
BENCHMARK(ComputeKernels1080p)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

using engine::render::PixelBuffer;
using WindshieldEffects::WindshieldBlurPrograms;

// Xor before multiply makes the result depend on byte order, so swapped pixels show up as well as
// changed ones. The product wraps modulo 2^64.
uint64_t Hash(const PixelBuffer& image) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : image.rgba()) h = (h ^ b) * 1099511628211ull;
  return h;
}

// A frame with detail everywhere, so no pass has an easy flat region.
PixelBuffer Frame1080p() {
  PixelBuffer image(1920, 1080);
  auto rgba = image.rgba();
  // The fixed seed gives the same frame on every run, which the pixel comparison between worker
  // counts relies on.
  uint32_t state = 12345;
  for (auto& b : rgba) {
    state = state * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of a generator that wraps modulo 2^32 repeat
    // after short periods.
    b = static_cast<uint8_t>(state >> 24);
  }
  return image;
}

// The pyramid of a 1080p grab at strength 2: the Box4 prefilter and 3 levels of two passes each.
void BlurPrograms1080p(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  engine::jobs::JobsUtility::SetJobWorkerCount(workers);
  constexpr int kLevels = 3;
  std::vector<LevelSize> sizes(kLevels + 1), effective(kLevels + 1);
  std::vector<Kernel> kernels(2 * kLevels);
  BlurKernels::ComputeSizes(1920, 1080, sizes);
  BlurKernels::ScaleSizes(sizes, 1, 1, effective);
  BlurKernels::ComputeKernels(sizes, effective, 2, PrefilterMode::Box4, kernels);
  const PixelBuffer grab = Frame1080p();
  std::vector<PixelBuffer> levels;
  for (int i = 1; i <= kLevels; ++i) levels.emplace_back(sizes[i].x, sizes[i].y);
  // Copied to get matching sizes: each level needs a second image, since its first pass writes the
  // helper and its second reads it back.
  std::vector<PixelBuffer> helpers = levels;
  PixelBuffer prefiltered;
  double total = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    WindshieldBlurPrograms::Prefilter(grab, prefiltered, PrefilterMode::Box4,
                                      BlurKernels::PrefilterGrid(sizes[0], sizes[1]));
    for (int i = 0; i < kLevels; ++i) {
      // Each level reads the one before. For i = 2 the source is levels[1], the kernels are 4 and
      // 5, and the result goes through helpers[2] into levels[2].
      const PixelBuffer& source = i == 0 ? prefiltered : levels[static_cast<size_t>(i) - 1];
      const Kernel& h = kernels[2 * static_cast<size_t>(i)];
      const Kernel& v = kernels[2 * static_cast<size_t>(i) + 1];
      WindshieldBlurPrograms::Blur(source, helpers[static_cast<size_t>(i)], h.direction, h.offsets, h.weights);
      WindshieldBlurPrograms::Blur(helpers[static_cast<size_t>(i)], levels[static_cast<size_t>(i)], v.direction,
                                   v.offsets, v.weights);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double ms = total * 1e3 / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  // Static, so the one-worker result outlives its call. Arg(1) is registered first and runs first;
  // if a filter leaves only 8 workers, both comparison counters are omitted.
  static std::map<int, std::pair<double, uint64_t>> oneWorker;
  const uint64_t hash = Hash(levels.back()) ^ Hash(prefiltered);
  if (workers == 1) {
    oneWorker[0] = {ms, hash};
  } else if (auto it = oneWorker.find(0); it != oneWorker.end()) {
    state.counters["speedup_vs_1_worker"] = it->second.first / ms;
    state.counters["same_pixels_as_1_worker"] = it->second.second == hash ? 1 : 0;
  }
}
BENCHMARK(BlurPrograms1080p)->ArgName("workers")->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
