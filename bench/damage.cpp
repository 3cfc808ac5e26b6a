// A burst of hard contacts on a car body of about 50,000 vertices: the dent jobs on one worker
// beside the same jobs on eight. Every run must give the same bytes, whatever the worker count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "damage/DamageJob.h"
#include "damage/GenerateNoise.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/jobs/NativeArray.h"
#include "engine/render/PrimitiveMeshes.h"

namespace {

using CarDamage::DamageJob;
using engine::Color;
using engine::Vector3;
using engine::jobs::JobsUtility;
using engine::jobs::NativeArray;

constexpr int kBatch = 128;

struct Body {
  std::vector<Vector3> shape;
  NativeArray<Vector3> verts, initial;
  NativeArray<Color> colors;
  NativeArray<float> limits;
  NativeArray<std::atomic<bool>> damaged{1};

  Body() {
    // 6 x 91² = 49,686 vertices.
    shape = engine::render::PrimitiveMeshes::Box({1.8f, 1.2f, 4.4f}, {0, 0.75f, 0}, 90).vertices();
    const int n = static_cast<int>(shape.size());
    verts = NativeArray<Vector3>(n);
    initial = NativeArray<Vector3>(std::span<const Vector3>(shape));
    colors = NativeArray<Color>(n);
    limits = NativeArray<float>(n);
    CarDamage::GenerateNoise noise{limits, initial, engine::Matrix4x4::identity(), 2.1f, 0.12f, 0.3f};
    JobsUtility::ScheduleParallelFor(noise, n, kBatch).Complete();
    Reset();
  }
  void Reset() {
    verts.CopyFrom(shape);
    for (auto& c : colors.AsSpan()) c = Color();
  }

  // Eight hits at full strength (100 m/s and more) around the front and the sides.
  void Burst() {
    struct Contact {
      Vector3 point, push;
    };
    static const Contact contacts[] = {
        {{0, 0.8f, 2.2f}, {0, 0, -18.8f}},     {{0.5f, 1.1f, 2.2f}, {-2, -1, -18}},
        {{-0.6f, 0.5f, 2.2f}, {1, 0, -18.5f}}, {{0.9f, 0.9f, 1.2f}, {-18.8f, 0, 0}},
        {{0.9f, 0.6f, -0.5f}, {-18, 2, 3}},    {{-0.9f, 0.8f, 0.4f}, {18.8f, 0, 0}},
        {{-0.9f, 1.2f, -1.6f}, {18, -3, 2}},   {{0.2f, 1.35f, 1.9f}, {0, -18.8f, -1}},
    };
    const int n = verts.Length();
    for (const Contact& c : contacts) {
      DamageJob job{verts, colors, initial, limits, c.point, c.push, 0.97f, damaged, 18.8f, 1, 7};
      JobsUtility::ScheduleParallelFor(job, n, kBatch).Complete();
    }
  }
  uint64_t Hash() const {
    // FNV-1a over the raw bytes: any bit that differs shows.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t size) {
      const auto* p = static_cast<const unsigned char*>(data);
      for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(verts.AsSpan().data(), verts.AsSpan().size_bytes());
    mix(colors.AsSpan().data(), colors.AsSpan().size_bytes());
    return h;
  }
};

Body& SharedBody() {
  static Body body;
  return body;
}

// The result of the burst on one worker, taken twice: the runs must agree before anything else.
uint64_t Reference() {
  static const uint64_t reference = [] {
    Body& body = SharedBody();
    JobsUtility::SetJobWorkerCount(1);
    body.Reset();
    body.Burst();
    uint64_t first = body.Hash();
    body.Reset();
    body.Burst();
    return first == body.Hash() ? first : 0;
  }();
  return reference;
}

void BM_DentBurst(benchmark::State& state) {
  const uint64_t reference = Reference();
  if (reference == 0) {
    state.SkipWithError("two runs on one worker gave different bytes");
    return;
  }
  Body& body = SharedBody();
  JobsUtility::SetJobWorkerCount(static_cast<int>(state.range(0)));
  // The best burst beside the mean: on a shared machine a worker that loses its core in the
  // middle of a batch holds the whole job up, which the mean shows and the best does not.
  double best = 1e300;
  for (auto _ : state) {
    state.PauseTiming();
    body.Reset();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    body.Burst();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["best_ms"] = best;
  if (body.Hash() != reference) state.SkipWithError("the bytes differ from the one-worker run");
  state.counters["workers"] = static_cast<double>(JobsUtility::JobWorkerCount());
  state.counters["vertices"] = static_cast<double>(body.verts.Length());
  state.counters["vertex_hits_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 8 * body.verts.Length(), benchmark::Counter::kIsRate);
}

// Real time: the work happens on the workers while the main thread waits.
BENCHMARK(BM_DentBurst)->Arg(1)->Arg(8)->ArgName("workers")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
