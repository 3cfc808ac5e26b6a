#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"

/// Box overlap tests of the traffic pool.
class LN_BoundsExtension {
 public:
  /// Whether a non-trigger collider on the mask overlaps the box of the bounds turned by rotation.
  static bool BoundsOverlap(const engine::Bounds& bounds, const engine::Quaternion& rotation, int layerMask);
  /// Whether bounds holds the point of target nearest to the transform's position.
  static bool ContainBounds(const engine::Transform& transform, const engine::Bounds& bounds,
                            const engine::Bounds& target);
};
