#pragma once

/// The processor stand-in of the droplet raster shader, so a surface's droplet texture holds the
/// droplets it draws: domes where droplets sit, fading trails where they were.
class WindshieldRainCpuPrograms {
 public:
  static constexpr const char* RasterShader = "WindshieldRainRaster";

  /// Registers the program under the raster shader's name (again after a reset).
  static void Register();
};
