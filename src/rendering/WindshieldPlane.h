#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace WindshieldEffects {

class WindshieldRain;

/// Two ints: a texture size or a grid shape.
struct Int2 {
  int x = 0, y = 0;
  friend bool operator==(const Int2&, const Int2&) = default;
};

/// The rectangle of glass the droplets live on, centred on its surface's object and lying in
/// that object's local x-y plane. Plane positions run from its lower-left corner.
struct WindshieldPlane {
  float width = 1;
  float height = 1;
  /// The owning surface; it outlives its plane.
  WindshieldRain* m_WindshieldRain = nullptr;

  engine::Vector2 size() const { return {width, height}; }
  /// (local x + width / 2, local y + height / 2) of the point in the surface's space.
  engine::Vector2 WorldPosToWindshieldPos(const engine::Vector3& world) const;
  /// The plane position divided by the plane size.
  engine::Vector2 WorldPosToWindshieldUV(const engine::Vector3& world) const;
};

}  // namespace WindshieldEffects
