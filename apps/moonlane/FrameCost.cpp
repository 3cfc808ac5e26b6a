/*
 * Stores the processor time the thread spent between Begin and End for each frame and works out
 * the figures only in Summary. Both calls must come from the same thread, in pairs, because one
 * start time is kept.
 */
#include "FrameCost.h"

#include <algorithm>
#include <ctime>
#include <numeric>

#include "engine/core/Format.h"

namespace {

// The main thread's processor time: on a shared machine the wall clock says more about the
// neighbours than about the game.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void FrameCost::Begin() { begun_ = ThreadSeconds(); }

void FrameCost::End(float seconds) {
  frames_.push_back(ThreadSeconds() - begun_);
  gameSeconds_ += seconds;
}

std::string FrameCost::Summary() const {
  if (frames_.empty()) return {};
  // Sorts a copy, which leaves the stored frames in the order they ran.
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  // Takes a sample without interpolating, rounding the index down: of 10 frames, 0.5 picks index 4
  // and 0.99 index 8.
  auto at = [&sorted](double share) {
    auto index = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[index] * 1e6;
  };
  const double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
  return engine::Format("Frame cost: median {0:F0} us, 99th percentile {1:F0} us, slowest {2:F0} us; {3:F2} s of "
                        "processor time for {4} frames, {5:F1} s of game time ({6:F0}x real time).",
                        at(0.5), at(0.99), sorted.back() * 1e6, total, static_cast<int>(sorted.size()), gameSeconds_,
                        total > 0 ? gameSeconds_ / total : 0.0);
}
