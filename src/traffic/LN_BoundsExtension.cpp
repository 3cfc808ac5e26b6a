/*
 * Tests a turned box against the physics scene, and one box against the nearest point of another.
 */
#include "traffic/LN_BoundsExtension.h"

#include "engine/physics/Physics.h"

bool LN_BoundsExtension::BoundsOverlap(const engine::Bounds& bounds, const engine::Quaternion& rotation,
                                       int layerMask) {
  return engine::Physics::CheckBox(bounds.center, bounds.extents, rotation, layerMask,
                                   engine::QueryTriggerInteraction::Ignore);
}

bool LN_BoundsExtension::ContainBounds(const engine::Transform& transform, const engine::Bounds& bounds,
                                       const engine::Bounds& target) {
  // Tests a single point, so boxes can overlap and still give false.
  return bounds.Contains(target.ClosestPoint(transform.position()));
}
