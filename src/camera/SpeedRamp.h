#pragma once

#include <algorithm>

namespace camera {

/// (value - from1) / (to1 - from1) * (to2 - from2) + from2, unclamped.
inline float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

/// lo at minSpeed to hi at maxSpeed (km/h), capped at hi and then floored at lo, so lo wins when hi < lo.
inline float SpeedRamp(float lo, float hi, float signedSpeed, float minSpeed, float maxSpeed) {
  float f = (signedSpeed - minSpeed) / (maxSpeed - minSpeed);
  return std::max(std::min(lo + (hi - lo) * f, hi), lo);
}

}  // namespace camera
