/*
 * Derives each curve's exponent and shape from the numeric order of the modes.
 */
#include "ui/Easing.h"

namespace UITween {
namespace {

float Power(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

}  // namespace

float Easing::EaseValue(float t, EasingMode mode) {
  int m = static_cast<int>(mode);
  if (m < 1 || m > 12) return t;
  // CubicOut is 5: 4 / 3 + 2 gives power 3, and 4 % 3 gives kind 1, out.
  int power = (m - 1) / 3 + 2;  // quadratic 2 .. quintic 5
  int kind = (m - 1) % 3;       // in, out, in-out
  float u = 1 - t;
  switch (kind) {
    case 0:
      return Power(t, power);
    case 1:
      return 1 - Power(u, power);
    default:
      if (t < 0.5f) return Power(2.0f, power - 1) * Power(t, power);
      return 1 - Power(2 - 2 * t, power) / 2;
  }
}

}  // namespace UITween
