#pragma once

#include "engine/math/Vector3.h"

/// Sanity checks for numbers another player sent (the room's master included: a master is just
/// another player's phone). Finite is not enough: a z of 1e30 breaks a run as surely as a NaN.
class PeerValues {
 public:
  /// Farther from the floating origin than any car or camera goes, in metres per axis.
  static constexpr float MaxCoordinate = 100000;
  /// Faster than any car drives, in the units the packets carry (m/s or km/h).
  static constexpr float MaxSpeed = 1000;

  /// Finite and within `MaxCoordinate` of the origin on every axis.
  static bool IsPlausiblePosition(const engine::Vector3& v);
  /// Finite and of magnitude at most `MaxSpeed`.
  static bool IsPlausibleSpeed(float v);
};
