/*
 * Converts world points to positions on the glass and then to 0..1 coordinates, without clamping
 * points that lie outside the rectangle.
 */
#include "rendering/WindshieldPlane.h"

#include "engine/core/Transform.h"
#include "rendering/WindshieldRain.h"

namespace WindshieldEffects {

engine::Vector2 WindshieldPlane::WorldPosToWindshieldPos(const engine::Vector3& world) const {
  const engine::Vector3 local =
      m_WindshieldRain ? m_WindshieldRain->transform()->InverseTransformPoint(world) : world;
  // With width 2 and height 1, the local origin gives (1, 0.5), which is UV (0.5, 0.5).
  return {local.x + width / 2, local.y + height / 2};
}

engine::Vector2 WindshieldPlane::WorldPosToWindshieldUV(const engine::Vector3& world) const {
  const engine::Vector2 p = WorldPosToWindshieldPos(world);
  return {p.x / width, p.y / height};
}

}  // namespace WindshieldEffects
