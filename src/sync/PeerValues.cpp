/*
 * Bounds magnitudes inclusively, so a speed of exactly 1000 or -1000 passes while NaN and the
 * infinities fail.
 */
#include "sync/PeerValues.h"

#include <cmath>

namespace {

bool Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

}  // namespace

bool PeerValues::IsPlausiblePosition(const engine::Vector3& v) {
  return Within(v.x, MaxCoordinate) && Within(v.y, MaxCoordinate) && Within(v.z, MaxCoordinate);
}

bool PeerValues::IsPlausibleSpeed(float v) { return Within(v, MaxSpeed); }
