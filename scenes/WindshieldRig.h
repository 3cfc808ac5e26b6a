#pragma once

namespace engine {
class GameObject;
}
class RainObject;

/// Puts the droplet surface on a car's windshield glass: the rain surface with its compute
/// shader, raster material and turbulence map, the wipers' blade points, the acceleration probe
/// and the glass's own mesh drawing. The car's rain object feeds the surface and its wipers.
class WindshieldRig {
 public:
  /// `glass` is the windshield object (its local x-y plane is the glass); `width` x `height` its size.
  static void Fit(engine::GameObject& glass, RainObject& rain, float width, float height);
};
