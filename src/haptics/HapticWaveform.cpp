/*
 * Flattens overlapping notes into consecutive vibrator segments and joins them to a repeating
 * loop. Build cuts the time line wherever a note starts, ends or takes an envelope step, samples
 * the loudest note in the middle of each slice, converts that level with Amplitude and merges
 * equal neighbours. ToOnOffPattern rewrites the result for motors that can just be switched.
 * LoopPeriod works out one loop cycle, which Composite or CompositeLegacy appends after a
 * one-shot.
 */
#include "haptics/HapticWaveform.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "haptics/HapticLoop.h"
#include "haptics/HapticPattern.h"

namespace Corvane {

using engine::Mathf;

namespace {

// Kept between builds: clear() leaves the capacity in place, so repeated builds seldom allocate.
std::vector<std::int64_t>& Bounds() {
  static std::vector<std::int64_t> bounds = [] {
    std::vector<std::int64_t> list;
    list.reserve(64);
    return list;
  }();
  return bounds;
}

// Has to use the same length as the coverage test in Build; otherwise a tap's edge would fall
// inside a slice instead of on a boundary.
std::int64_t NoteEnd(const HapticNote& note, float scale, const HapticWaveform::Tuning& tuning) {
  const std::int64_t length = note.IsTransient()
                                  ? std::max<std::int32_t>(1, HapticWaveform::TransientMs(note, note.intensity * scale, tuning))
                                  : std::max<std::int32_t>(1, note.durationMs);
  return static_cast<std::int64_t>(note.timeMs) + length;
}

}  // namespace

std::int32_t HapticWaveform::TransientMs(const HapticNote& note, float level, const Tuning& tuning) {
  // Below Android 16 a motor has no frequency control: sharp hits become short pulses, dull ones long.
  const float base = static_cast<float>(tuning.softTransientMs) +
                     static_cast<float>(tuning.sharpTransientMs - tuning.softTransientMs) * Mathf::Clamp01(note.sharpness);
  // With levelShortensPulse at 0 the level has no effect. At 0.5, a level of 0.4 gives 1 - 0.6 *
  // 0.5 = 0.7, so a 20 ms base becomes 14 ms.
  const float factor = 1 + (Mathf::Clamp01(level) - 1) * Mathf::Clamp01(tuning.levelShortensPulse);
  return std::max(MinTransientMs, Mathf::RoundToInt(base * factor));
}

std::int32_t HapticWaveform::TransientMs(const HapticNote& note, const Tuning& tuning) {
  return TransientMs(note, note.intensity, tuning);
}

// Ignores sharpness and level, for callers that need one length for all taps; the default tuning
// gives 25.
std::int32_t HapticWaveform::LongestTransientMs(const Tuning& tuning) {
  return std::max(1, std::max(tuning.sharpTransientMs, tuning.softTransientMs));
}

std::int32_t HapticWaveform::Amplitude(float level, const Tuning& tuning, bool amplitudeControl) {
  level = Mathf::Clamp01(level);
  if (level <= 0) return 0;
  // Without amplitude control a level is either fully on or dropped: with the default threshold,
  // 0.3 gives silence and 0.4 gives 255.
  if (!amplitudeControl) return level >= tuning.onOffThreshold ? 255 : 0;
  const float gamma = tuning.gamma > 0 ? tuning.gamma : 1.0f;
  // Gamma bends the level before gain scales it. At gain 1, a level of 0.5 gives 128 with gamma 1
  // and 64 with gamma 2.
  const int amp = Mathf::RoundToInt(std::pow(level, gamma) * Mathf::Clamp01(tuning.gain) * 255.0f);
  // Very faint results become true silence, which lets Build trim them from the end: 0.01 at
  // default tuning rounds to 3 and so returns 0.
  if (amp < MinAmplitude) return 0;
  return std::min(amp, 255);
}

bool HapticWaveform::Build(const HapticPattern* pattern, float scale, const Tuning& tuning, bool amplitudeControl,
                           std::vector<std::int64_t>& timings, std::vector<std::int32_t>& amplitudes,
                           std::int64_t& totalMs) {
  if (!pattern) {
    timings.clear();
    amplitudes.clear();
    totalMs = 0;
    return false;
  }
  return Build(pattern->notes, scale, tuning, amplitudeControl, timings, amplitudes, totalMs);
}

// HeavyClick at scale 1 with default tuning: the tap lasts 18 ms and hides the decay under it,
// then the decay alone gives 21 for 2 ms and 10 for 5 ms. Its last 5 ms round to 1, count as
// silence and are cut, leaving timings 18, 2, 5 and a total of 25.
bool HapticWaveform::Build(std::span<const HapticNote> notes, float scale, const Tuning& tuning, bool amplitudeControl,
                           std::vector<std::int64_t>& timings, std::vector<std::int32_t>& amplitudes,
                           std::int64_t& totalMs) {
  timings.clear();
  amplitudes.clear();
  totalMs = 0;
  // Written as a negation so that a NaN scale is rejected as well.
  if (notes.empty() || !(scale > 0)) return false;

  auto& bounds = Bounds();
  bounds.clear();
  // Time zero is a boundary even when the first note starts later, which produces the leading
  // silence.
  bounds.push_back(0);
  for (const auto& note : notes) {
    const std::int64_t start = note.timeMs, end = NoteEnd(note, scale, tuning);
    bounds.push_back(start);
    bounds.push_back(end);
    if (!note.IsTransient() && note.envelope != HapticNote::Envelope::Flat)
      for (std::int64_t t = start + EnvelopeStepMs; t < end; t += EnvelopeStepMs) bounds.push_back(t);
  }
  std::sort(bounds.begin(), bounds.end());

  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const std::int64_t a = bounds[i], b = bounds[i + 1];
    // Notes that share a start or an end leave duplicate bounds, which would give empty segments.
    if (a >= b) continue;
    const float mid = static_cast<float>(a + b) / 2.0f;
    float level = 0;
    for (const auto& note : notes) {
      const float start = static_cast<float>(note.timeMs);
      if (note.IsTransient()) {
        const float length = static_cast<float>(std::max(1, TransientMs(note, note.intensity * scale, tuning)));
        // Overlapping notes don't add up; the strongest one wins. Scale is applied once, after the
        // maximum is known.
        if (start <= mid && mid < start + length) level = std::max(level, note.intensity);
      } else {
        const float length = static_cast<float>(std::max<std::int32_t>(1, note.durationMs));
        if (start <= mid && mid < start + length)
          level = std::max(level, note.intensity * HapticNote::Shape(note.envelope, note.curve.get(), (mid - start) / length));
      }
    }
    const std::int32_t amp = Amplitude(level * scale, tuning, amplitudeControl);
    if (!amplitudes.empty() && amplitudes.back() == amp) {
      timings.back() += b - a;
    } else {
      timings.push_back(b - a);
      amplitudes.push_back(amp);
    }
  }
  // Trailing silence is cut; leading silence stays, it delays the first pulse.
  while (!amplitudes.empty() && amplitudes.back() == 0) {
    amplitudes.pop_back();
    timings.pop_back();
  }
  if (amplitudes.empty()) return false;
  for (auto t : timings) totalMs += t;
  return true;
}

// The position in the list decides on or off, so neighbours in the same state are summed. Timings
// 16, 74, 16 with amplitudes 204, 0, 204 become 0, 16, 74, 16; the leading 0 is the off time
// before an immediate start.
void HapticWaveform::ToOnOffPattern(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes,
                                    std::vector<std::int64_t>& pattern) {
  pattern.clear();
  const std::size_t count = std::min(timings.size(), amplitudes.size());
  // Even indices are off times, odd ones on times.
  for (std::size_t i = 0; i < count; ++i) {
    const bool on = amplitudes[i] > 0;
    if (pattern.empty() && on) pattern.push_back(0);
    const bool lastOn = !pattern.empty() && pattern.size() % 2 == 0;
    if (!pattern.empty() && lastOn == on)
      pattern.back() += timings[i];
    else
      pattern.push_back(timings[i]);
  }
}

void HapticWaveform::LoopPeriod(const HapticLoop& loop, float pulseHz, const Tuning& tuning, bool amplitudeControl,
                                std::int64_t& onMs, std::int64_t& offMs, std::int32_t& amplitude) {
  // Rates below 1 Hz count as 1, so a cycle is at most a second and the division never meets zero.
  const float periodMs = 1000.0f / std::max(1.0f, pulseHz);
  float on;
  if (amplitudeControl) {
    amplitude = Amplitude(loop.level, tuning, true);
    on = static_cast<float>(tuning.softTransientMs) +
         static_cast<float>(tuning.sharpTransientMs - tuning.softTransientMs) * Mathf::Clamp01(loop.sharpness);
  } else {
    // Any non-zero amplitude switches such a motor on.
    amplitude = 100;
    // Strength can't be varied here, so a louder loop gets longer pulses instead: 4 ms at level 0
    // up to 20 ms at level 1.
    on = 4 + 16 * Mathf::Clamp01(loop.level);
  }
  onMs = Mathf::RoundToInt(Mathf::Clamp(on, 2.0f, std::max(2.0f, periodMs - LoopMinOffMs)));
  // The minimum gap keeps pulses distinct and wins over the requested rate. At 50 Hz the period is
  // 20 ms, so on time is capped at 8; at 100 Hz the cycle becomes 2 + 12 = 14 ms instead of 10.
  offMs = std::max<std::int64_t>(LoopMinOffMs, Mathf::RoundToInt(periodMs) - onMs);
}

void HapticWaveform::Composite(std::span<const std::int64_t> oneShotTimings, std::span<const std::int32_t> oneShotAmplitudes,
                               std::int64_t onMs, std::int64_t offMs, std::int32_t amplitude,
                               std::vector<std::int64_t>& timings, std::vector<std::int32_t>& amplitudes,
                               std::int32_t& repeat) {
  timings.assign(oneShotTimings.begin(), oneShotTimings.end());
  amplitudes.assign(oneShotAmplitudes.begin(), oneShotAmplitudes.end());
  // Taken before the cycle is appended, so it is the index of the off segment. A one-shot of one
  // segment gives repeat 1, and an empty one gives 0, which is the loop alone.
  repeat = static_cast<std::int32_t>(timings.size());
  timings.push_back(offMs);
  timings.push_back(onMs);
  amplitudes.push_back(0);
  amplitudes.push_back(amplitude);
}

std::vector<std::int64_t> HapticWaveform::CompositeLegacy(std::span<const std::int64_t> oneShotPattern, std::int64_t onMs,
                                                          std::int64_t offMs, std::int32_t& repeat) {
  std::vector<std::int64_t> pattern(oneShotPattern.begin(), oneShotPattern.end());
  // Padded so that the cycle starts with an off time.
  if (pattern.size() % 2 == 1) pattern.push_back(0);
  repeat = static_cast<std::int32_t>(pattern.size());
  pattern.push_back(offMs);
  pattern.push_back(onMs);
  return pattern;
}

}  // namespace Corvane
