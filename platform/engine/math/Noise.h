#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Smooth gradient noise for shaping surfaces procedurally.
class Noise {
 public:
  /// 3D simplex noise: a smooth value in [-1, 1], the same for the same point on every thread
  /// and run. Not-a-number or infinite input gives 0.
  static float Simplex(const Vector3& point);
};

}  // namespace engine
