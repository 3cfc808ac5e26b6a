#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "haptics/HapticNote.h"

namespace Corvane {

class HapticPattern;

/// Writes patterns as Apple Haptic and Audio Pattern text for the iOS haptic engine, builds the
/// loop's one-period pulse train and picks an impact style for devices without patterns.
/// Calls share one index list and are not re-entrant.
class HapticAhap {
 public:
  struct Tuning {
    float gain = 1;
    float gamma = 0.6f;
    /// Floor for any event that sounds at all.
    float minIntensity = 0.25f;
    /// Multiplies note sharpness.
    float sharpness = 1.2f;

    static Tuning Default() { return {}; }
  };

  static constexpr int MaxCurvePoints = 16;
  static constexpr int MinContinuousMs = 20;
  static constexpr int CurveStepMs = 10;

  static float Sharpness(float sharpness, const Tuning& tuning);
  static float Level(float level, const Tuning& tuning, bool floor);
  /// The AHAP text; empty for an absent pattern or when nothing sounds. `builder` is cleared first.
  static std::string Build(const HapticPattern* pattern, float strength, const Tuning& tuning, std::string& builder);
  static std::string Build(std::span<const HapticNote> notes, float strength, const Tuning& tuning, std::string& builder);
  /// One loop cycle of about a second; the player applies level and sharpness.
  static std::string BuildPulseTrain(float pulseHz, std::string& builder, float& loopEndSeconds);
  /// Impact style (3 soft, 1 medium, 4 rigid) and the intensity to play it at.
  static int FallbackStyle(const HapticPattern* pattern, float strength, const Tuning& tuning, float& intensity);
  static int FallbackStyle(std::span<const HapticNote> notes, float strength, const Tuning& tuning, float& intensity);
};

}  // namespace Corvane
