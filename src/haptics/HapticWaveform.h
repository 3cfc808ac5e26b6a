#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "haptics/HapticNote.h"

namespace Corvane {

class HapticPattern;
struct HapticLoop;

/// Turns patterns into what an Android vibrator plays: (ms, amplitude 0..255) segments, on/off
/// timings for motors without amplitude control, the loop's cycle and a one-shot in front of it.
/// Builds share one bounds list and are not re-entrant.
class HapticWaveform {
 public:
  struct Tuning {
    std::int32_t sharpTransientMs = 10;
    std::int32_t softTransientMs = 25;
    /// Used clamped to 0..1.
    float gain = 1;
    /// A value <= 0 counts as 1.
    float gamma = 1;
    float onOffThreshold = 0.35f;
    float levelShortensPulse = 0;

    static Tuning Default() { return {}; }
  };

  static constexpr int EnvelopeStepMs = 5;
  static constexpr int MinTransientMs = 2;
  static constexpr int LoopMinOffMs = 12;
  static constexpr int MinAmplitude = 4;

  static std::int32_t TransientMs(const HapticNote& note, float level, const Tuning& tuning);
  static std::int32_t TransientMs(const HapticNote& note, const Tuning& tuning);
  static std::int32_t LongestTransientMs(const Tuning& tuning);
  static std::int32_t Amplitude(float level, const Tuning& tuning, bool amplitudeControl);

  /// Fills the segments of the notes at `scale`; false (and empty outputs) when nothing sounds.
  static bool Build(const HapticPattern* pattern, float scale, const Tuning& tuning, bool amplitudeControl,
                    std::vector<std::int64_t>& timings, std::vector<std::int32_t>& amplitudes, std::int64_t& totalMs);
  static bool Build(std::span<const HapticNote> notes, float scale, const Tuning& tuning, bool amplitudeControl,
                    std::vector<std::int64_t>& timings, std::vector<std::int32_t>& amplitudes, std::int64_t& totalMs);
  /// Off, on, off, ... starting with an off time.
  static void ToOnOffPattern(std::span<const std::int64_t> timings, std::span<const std::int32_t> amplitudes,
                             std::vector<std::int64_t>& pattern);
  static void LoopPeriod(const HapticLoop& loop, float pulseHz, const Tuning& tuning, bool amplitudeControl,
                         std::int64_t& onMs, std::int64_t& offMs, std::int32_t& amplitude);
  /// The one-shot followed by the loop's off/on cycle; `repeat` is where the cycle starts.
  static void Composite(std::span<const std::int64_t> oneShotTimings, std::span<const std::int32_t> oneShotAmplitudes,
                        std::int64_t onMs, std::int64_t offMs, std::int32_t amplitude, std::vector<std::int64_t>& timings,
                        std::vector<std::int32_t>& amplitudes, std::int32_t& repeat);
  static std::vector<std::int64_t> CompositeLegacy(std::span<const std::int64_t> oneShotPattern, std::int64_t onMs,
                                                   std::int64_t offMs, std::int32_t& repeat);
};

}  // namespace Corvane
