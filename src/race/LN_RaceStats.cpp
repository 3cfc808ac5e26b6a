/*
 * Counts frames into one-second buckets during a race and turns them into mean, median and low
 * frame rates. Begin zeroes the counters of the one static Stats and opens the run, Tick feeds the
 * open bucket and the race totals together, and Stop closes the run. GetResult sorts a copy of the
 * buckets, so it can be called repeatedly without changing them.
 */
#include "race/LN_RaceStats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/render/DeviceInfo.h"

namespace {

struct Stats {
  std::array<int, LN_RaceStats::MaxSeconds> seconds{};
  int secondsCount = 0;
  int bucketFrames = 0;
  float bucketTime = 0;
  int totalFrames = 0;
  float totalTime = 0;
  bool running = false;
};

// Kept across scenes until the next Begin.
Stats& S() {
  static Stats s;
  return s;
}
// Exists for its initializer, which registers the reset at program start.
const bool registered = engine::OnReset([] { S() = Stats{}; });

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The clamp comes before the cast
// because converting an out-of-range double to int is undefined.
int RoundHalfEven(double v) {
  double r = std::nearbyint(v);
  return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

void LN_RaceStats::Begin() {
  Stats& s = S();
  // The seconds array keeps its old values; only the first secondsCount entries are ever read.
  s.secondsCount = s.bucketFrames = s.totalFrames = 0;
  s.bucketTime = s.totalTime = 0;
  s.running = true;
}

void LN_RaceStats::Tick() { Tick(engine::Time::unscaledDeltaTime()); }

void LN_RaceStats::Tick(float dt) {
  Stats& s = S();
  if (!s.running) return;
  // Written as !(dt > 0) so that NaN is rejected along with zero and negative times.
  if (!(dt > 0) || dt > MaxFrameSeconds) {
    Interrupt();
    return;
  }
  ++s.bucketFrames;
  ++s.totalFrames;
  s.bucketTime += dt;
  s.totalTime += dt;
  if (s.bucketTime >= 1.0f) {
    // Once MaxSeconds buckets are stored, later ones are dropped, while the totals behind the mean
    // go on growing.
    if (s.secondsCount < MaxSeconds) s.seconds[static_cast<size_t>(s.secondsCount++)] = s.bucketFrames;
    s.bucketFrames = 0;
    // The excess carries over: a bucket closed at 1.01 s leaves 0.01 s for the next, so the
    // seconds don't drift.
    s.bucketTime -= 1.0f;
  }
}

void LN_RaceStats::Interrupt() {
  S().bucketFrames = 0;
  S().bucketTime = 0;
}

void LN_RaceStats::Stop() {
  Stats& s = S();
  if (!s.running) return;
  s.running = false;
  // A race shorter than a second still gets one figure.
  if (s.secondsCount == 0 && s.bucketFrames > 0 && s.bucketTime > 0)
    s.seconds[static_cast<size_t>(s.secondsCount++)] = RoundHalfEven(s.bucketFrames / static_cast<double>(s.bucketTime));
}

LN_RaceStats::Result LN_RaceStats::GetResult() {
  const Stats& s = S();
  Result r;
  if (s.secondsCount == 0) {
    // With no bucket the target rate stands in, and sampledSeconds stays 0 to tell this from a
    // measurement.
    r.meanFps = r.medianFps = r.lowFps = static_cast<float>(TargetFps());
    return r;
  }
  int n = s.secondsCount;
  std::array<int, MaxSeconds> sorted{};
  std::copy_n(s.seconds.begin(), n, sorted.begin());
  std::sort(sorted.begin(), sorted.begin() + n);
  for (int i = 0; i < n; ++i)
    if (sorted[static_cast<size_t>(i)] <= JankFpsThreshold) ++r.jankSeconds;
  auto at = [&](int i) { return static_cast<double>(sorted[static_cast<size_t>(i)]); };
  double median = n % 2 ? at(n / 2) : (at(n / 2 - 1) + at(n / 2)) / 2.0;
  // The worst hundredth of the seconds, at least one: 900 seconds give 9, 60 give 1.
  int k = std::max(1, RoundHalfEven(n * 0.01));
  double low = 0;
  for (int i = 0; i < k; ++i) low += at(i);
  low /= k;
  // Taken from the totals, so it also counts frames whose partial bucket was dropped.
  double mean = s.totalTime > 0 ? s.totalFrames / static_cast<double>(s.totalTime) : TargetFps();
  r.meanFps = Round(static_cast<float>(mean));
  r.medianFps = Round(static_cast<float>(median));
  r.lowFps = Round(static_cast<float>(low));
  r.sampledSeconds = n;
  return r;
}

int LN_RaceStats::TargetFps() {
  int target = engine::Application::targetFrameRate();
  if (target > 0) return target;
  unsigned num = engine::render::DeviceInfo::refreshRateNumerator();
  unsigned den = engine::render::DeviceInfo::refreshRateDenominator();
  // A rate of 60000/1001 is 59.94 and becomes 60; a zero denominator leads to FallbackFps.
  int rate = den ? RoundHalfEven(static_cast<double>(num) / den) : 0;
  return rate > 0 ? rate : FallbackFps;
}

std::string LN_RaceStats::ModelName() {
  const std::string& model = engine::render::DeviceInfo::deviceModel();
  return model.empty() ? "unknown" : model;
}

float LN_RaceStats::Round(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10.0) / 10.0); }
