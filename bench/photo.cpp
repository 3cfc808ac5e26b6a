// One 4x photo (7680 x 4320) of the first race scene through the drone's shutter, as the game takes
// it: slowdown, still-image settings, the render, the read-back, the logo stamped and the JPEG
// encoded on a worker, the file written. On one worker and on eight: seconds from the shutter to
// the saved file, and the main thread's processor time of each frame the capture runs while the
// worker encodes (the frame loop must stay responsive at the 0.01 time scale). The encoders
// themselves, ours beside the libraries called directly on the same pixels, are in bench_render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/jobs/JobsUtility.h"
#include "photo/HighResPhotoTaker.h"
#include "support/RunningRace.h"

namespace {

using Corvane::Drone::PostFX::HighResPhotoTaker;
using Corvane::Drone::PostFX::PhotoFormat;
using Corvane::Drone::PostFX::ResolutionMultiplier;

// The race, started once for every benchmark of this program.
bench::RunningRace& Race() {
  static bench::RunningRace race("photo-bench");
  return race;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_PhotoShot(benchmark::State& state) {
  bench::RunningRace& race = Race();
  auto* taker = race.ready() ? engine::FindObjectOfType<HighResPhotoTaker>() : nullptr;
  if (!taker) {
    state.SkipWithError("the race did not start");
    return;
  }
  engine::jobs::JobsUtility::SetJobWorkerCount(static_cast<int>(state.range(0)));
  taker->multiplier = ResolutionMultiplier::x4;
  taker->format = PhotoFormat::Jpg;
  double worstEncodeFrame = 0, renderFrame = 0;
  for (auto _ : state) {
    // Shots are more than the cool-down apart, so each saves under a name of its own second.
    const std::string before = taker->LastSaved().fileName;
    std::vector<double> frames;
    const auto begin = std::chrono::steady_clock::now();
    taker->CaptureHighResPhoto();
    while (taker->LastSaved().fileName == before && taker->IsCapturing() && frames.size() < 100000) {
      const double cpu = ThreadSeconds();
      race.Frame();
      frames.push_back(ThreadSeconds() - cpu);
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    // The render is the heaviest frame; the read-back lands in the next; the encode runs on the
    // worker from the one after until the frame that saves.
    const auto heaviest = std::max_element(frames.begin(), frames.end());
    renderFrame = std::max(renderFrame, heaviest == frames.end() ? 0 : *heaviest);
    for (auto it = heaviest + 2; it < frames.end() - 1 && heaviest != frames.end(); ++it)
      worstEncodeFrame = std::max(worstEncodeFrame, *it);
    // The cool-down, untimed, so the next shot starts from an idle taker.
    for (int i = 0; i < 6000 && taker->IsCapturing(); ++i) race.Frame();
  }
  state.counters["photo_width"] = taker->LastSaved().width;
  state.counters["render_frame_cpu_ms"] = renderFrame * 1e3;
  state.counters["worst_frame_cpu_ms_while_encoding"] = worstEncodeFrame * 1e3;
}

BENCHMARK(BM_PhotoShot)
    ->ArgNames({"workers"})
    ->Arg(1)
    ->Arg(8)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
