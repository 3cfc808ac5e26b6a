#pragma once

/// The processor stand-in of the windshield glass shader, for pixel frames. The glass mesh is
/// placed on screen with the pass's camera view and projection and tested against the scene's
/// depth; where its droplet texture ("_HeightMap") is wet, the glass shows the glass blur's first
/// level ("_GrabBlurTexture_0") behind it, trails darken it a little and droplets brighten it by
/// their height. Dry glass leaves the pixels as they are. Flat: no refraction, no lighting.
class WindshieldGlassCpuPrograms {
 public:
  static constexpr const char* GlassShader = "Car Glass";

  /// Registers the program under the glass shader's name (again after a reset).
  static void Register();
};
