#pragma once

/// Processor stand-ins for the lens-drop shaders, so a frame rasterized in the rain shows the
/// drops: the decay fades the previous normal map into the new one, the drop program adds each
/// drop's dome of normals, and the screen programs bend the picture through the map (the blurred
/// one shows the glass blur's picture inside the drops). The normal maps keep their pixels in
/// the simulator's render textures from frame to frame, as the device's would.
class RainDropsCpuPrograms {
 public:
  static constexpr const char* DropShader = "Hidden/RainDrops/Drop";
  static constexpr const char* DecayShader = "Hidden/RainDrops/Decay";
  static constexpr const char* ScreenShader = "Hidden/RainDrops/Screen";
  static constexpr const char* BlurredScreenShader = "Hidden/RainDrops/ScreenBlurred";

  /// Registers the four programs under their shader names (again after a reset).
  static void Register();
};
