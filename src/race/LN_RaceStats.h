#pragma once

#include <string>

/// Frame-rate figures of one race for the analytics: frames per whole second, a mean, a median
/// and the mean of the worst seconds.
class LN_RaceStats {
 public:
  static constexpr int MaxSeconds = 900;
  static constexpr float MaxFrameSeconds = 1.0f;
  static constexpr int JankFpsThreshold = 24;
  static constexpr int FallbackFps = 60;

  struct Result {
    float meanFps = 0;
    float medianFps = 0;
    float lowFps = 0;
    int jankSeconds = 0;
    int sampledSeconds = 0;
  };

  static void Begin();
  /// One frame: reads the unscaled frame time.
  static void Tick();
  static void Tick(float unscaledDelta);
  /// Drops the partial second (pauses, hitches).
  static void Interrupt();
  static void Stop();
  static Result GetResult();
  static int TargetFps();
  static std::string ModelName();
  /// One decimal, halves to even.
  static float Round(float v);
};
