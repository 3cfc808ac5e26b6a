#pragma once

#include "engine/math/Color.h"

namespace engine::render {

/// How the scene's distance fog grows: between start and end, or with the density.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// Scene-wide lighting settings. A reset gives the defaults of a new scene.
class RenderSettings {
 public:
  static int reflectionBounces();
  static void SetReflectionBounces(int bounces);

  /// The scene's distance fog is on (off by default).
  static bool fog();
  static void SetFog(bool enabled);
  /// Density of the exponential modes (default 0.01), kept as given.
  static float fogDensity();
  static void SetFogDensity(float density);
  /// Default mid grey.
  static Color fogColor();
  static void SetFogColor(const Color& color);
  /// Default ExponentialSquared.
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  /// Distances of the linear mode, metres (defaults 0 and 300).
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);
};

}  // namespace engine::render
