#pragma once

namespace Corvane {

/// A continuous pulsing vibration.
struct HapticLoop {
  /// 0..1, loudness of the loop.
  float level = 0;
  /// 0..1.
  float sharpness = 0;
  /// Pulses per second.
  float pulseHz = 0;

  HapticLoop() = default;
  HapticLoop(float level_, float sharpness_, float pulseHz_) : level(level_), sharpness(sharpness_), pulseHz(pulseHz_) {}

  bool IsOn() const { return level > 0 && pulseHz > 0; }
};

}  // namespace Corvane
