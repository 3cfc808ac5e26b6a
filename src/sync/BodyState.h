#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// A rigid body's pose and velocities as the car packets carry them.
struct BodyState {
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 velocity;
  /// Radians per second.
  engine::Vector3 angularVelocity;
};
