/*
 * Implements the larger float helpers: stepping and easing, angle wrapping, saturating conversion,
 * gradient noise and powers of two. The angle functions build on each other: Repeat wraps a value,
 * DeltaAngle turns that into a signed shortest difference, and LerpAngle and MoveTowardsAngle
 * apply the difference to the starting angle. PerlinNoise hashes lattice corners through a fixed
 * permutation table and blends their gradients. Nothing is kept between calls; SmoothDamp's
 * velocity lives with the caller.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace engine {

float Mathf::InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0 for an empty range. A reversed range works too: a 10, b 0, value 4 gives -6 / -10
  // = 0.6.
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach the target is returned as given, not as current + delta. Otherwise the step may
  // leave 0..360: from 350 towards 10 by 5, delta is 20 and the result is 355; the next steps go
  // on to 360 and 365.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Floor rather than truncation makes negatives wrap upwards: -30 with length 360 gives 330. The
// clamp removes rounding error at either end.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  // One period is there and back, hence twice the length: t 5 with length 3 gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends; t 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Rational approximation of exp(-x), the spring's decay over this step; it is 1 when deltaTime
  // is 0.
  float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  if (change > maxChange || change < -maxChange) {
    // Only a clamped change moves the target; recomputing it unclamped would lose bits of the real target.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
  }
  float tmp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * tmp) * k;
  float output = target + (change + tmp) * k;
  // True when the step has reached or passed the caller's target, seen from the side it started
  // on. The test needs originalTarget because target may have been moved closer above; snapping
  // and zeroing the velocity stops the spring from swinging past.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0;
  }
  return output;
}

bool Mathf::Approximately(float a, float b) {
  // The comparison is strict, so the Epsilon term is what makes two zeros count as equal.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::SaturateToInt(double f) {
  if (std::isnan(f)) return 0;
  // The limits are tested before the cast because converting an out-of-range value to int is
  // undefined. The parameter is double since float cannot represent 2147483647 exactly.
  if (f >= 2147483647.0) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

namespace {

// The classic reference permutation of improved gradient noise, repeated once so lookups need no wrap.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking accepts sums such as ix + 1 == 256, which wraps to entry 0 and keeps the noise seamless
// across the repeat.
int Perm(int i) { return kPermutation[static_cast<size_t>(i & 255)]; }

// The quintic 6t⁵ - 15t⁴ + 10t³ has zero first and second derivatives at 0 and 1, so neighbouring
// cells join smoothly.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset (x, y) with one of eight directions, four diagonal and four along the
// axes, picked by the low three bits of the hash.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  // The lattice repeats every 256 cells; reduce in double so large coordinates stay defined.
  int ix = static_cast<int>(std::fmod(static_cast<double>(fx), 256.0) + 256.0) & 255;
  // fmod keeps the sign of its argument, so 256 is added first: -3 becomes 253, while 5 becomes
  // 261 and the mask returns it to 5.
  int iy = static_cast<int>(std::fmod(static_cast<double>(fy), 256.0) + 256.0) & 255;
  x -= fx;
  y -= fy;
  float u = Fade(x), v = Fade(y);
  // Hashes of the cell's four corners; the first letter stands for the x side, the second for the
  // y side. Each corner's gradient is then applied to the offset from that same corner.
  int aa = Perm(Perm(ix) + iy), ab = Perm(Perm(ix) + iy + 1);
  int ba = Perm(Perm(ix + 1) + iy), bb = Perm(Perm(ix + 1) + iy + 1);
  float n0 = LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1, y), u);
  float n1 = LerpUnclamped(Grad(ab, x, y - 1), Grad(bb, x - 1, y - 1), u);
  // Raw noise lies within about [-1,1]; the engine's is shifted into [0,1].
  return Clamp01(0.5f + 0.5f * LerpUnclamped(n0, n1, v));
}

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  // Capping here keeps the shift below from overflowing int.
  if (value > (1 << 30)) return 1 << 30;
  int p = 1;
  while (p < value) p <<= 1;
  return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  int next = NextPowerOfTwo(value);
  if (next < value) return next;  // above 2^30
  int prev = next >> 1;
  // For 5 the candidates are 4 and 8 and 4 wins; for 6 both are 2 away, so the strict comparison
  // falls through to 8. A value of 1 has prev 0 and stays 1.
  if (prev > 0 && value - prev < next - value) return prev;
  return next;
}

}  // namespace engine
