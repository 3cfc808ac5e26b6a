#pragma once

#include <cmath>
#include <limits>


namespace engine {

/// The engine's float helpers. Angles are degrees unless a name says radians.
/// Float-to-int conversions saturate: NaN gives 0, values beyond the int range give INT_MIN / INT_MAX.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  /// Smallest positive float (a denormal), as the engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
  static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  /// a + (b - a) * t with t clamped to [0,1].
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where value lies between a and b, clamped to [0,1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  /// Steps current towards target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta);
  /// As MoveTowards, but along the shorter way round the circle.
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  /// t wrapped into [0, length].
  static float Repeat(float t, float length);
  /// t bounced back and forth between 0 and length.
  static float PingPong(float t, float length);
  /// Shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);
  /// Lerp along the shorter way round the circle; t clamped to [0,1].
  static float LerpAngle(float a, float b, float t);
  /// Hermite ease between from and to; t clamped to [0,1].
  static float SmoothStep(float from, float to, float t);
  /// One step of the critically damped spring towards target. currentVelocity is the caller's state, kept
  /// between frames. smoothTime is taken as at least 0.0001 s; the change is limited to maxSpeed * smoothTime.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  /// True when a and b differ by less than a millionth of the larger or a few Epsilons.
  static bool Approximately(float a, float b);
  /// 1 for values >= 0 (zero included), -1 otherwise.
  static float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }
  static float Abs(float f) { return std::fabs(f); }
  /// Absolute value; INT_MIN saturates to INT_MAX.
  static int Abs(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : (v < 0 ? -v : v); }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  /// Natural logarithm.
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  /// Rounds halves to even (2.5 -> 2, 3.5 -> 4).
  static float Round(float f) { return std::nearbyint(f); }
  static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
  static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
  /// Rounds halves to even; saturates.
  static int RoundToInt(float f) { return SaturateToInt(std::nearbyint(f)); }
  /// Truncates towards zero, as a cast would, but saturates: NaN -> 0, beyond the range -> INT_MIN / INT_MAX.
  static int SaturateToInt(double f);
  /// Smooth gradient noise, deterministic, about [0,1]; 0.5 at whole coordinates.
  static float PerlinNoise(float x, float y);
  /// Smallest power of two >= value; 0 for value <= 0; 2^30 for anything larger.
  static int NextPowerOfTwo(int value);
  /// Nearest power of two (the larger on ties); 0 for value <= 0.
  static int ClosestPowerOfTwo(int value);
  static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
