#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// A rigid body's pose and velocities as the car packets carry them.
struct BodyState {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 velocity;
  /// Radians per second.
  engine::Vector3 angularVelocity;

  /// Whether the parts a packet carried (position, rotation, velocity, angular velocity; a bit
  /// each, in that order) are all finite numbers.
  static bool FiniteParts(const BodyState& s, bool position, bool rotation, bool velocity, bool angularVelocity) {
    auto finite = [](float v) { return std::isfinite(v); };
    auto vec = [&](const engine::Vector3& v) { return finite(v.x) && finite(v.y) && finite(v.z); };
    const engine::Quaternion& q = s.rotation;
    return (!position || vec(s.position)) && (!rotation || (finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w))) &&
           (!velocity || vec(s.velocity)) && (!angularVelocity || vec(s.angularVelocity));
  }
};
