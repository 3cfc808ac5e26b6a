#pragma once

#include <optional>

#include "engine/render/Material.h"

namespace engine::render {
struct FrameRecord;
}

/// The game's render pipeline asset: the features it lists, added once at boot.
class RenderPipelineSetup {
 public:
  static constexpr const char* RadialBlurFeatureName = "RadialBlur";
  static constexpr const char* GlassBlurFeatureName = "WindshieldBlur";
  static constexpr const char* RainDropsNormalMapFeatureName = "RainDropsNormalMap";
  static constexpr const char* RainDropsEffectFeatureName = "RainDropsEffect";
  static constexpr const char* SharpenFeatureName = "Sharpen";
  static constexpr const char* WindshieldMeshFeatureName = "WindshieldMeshes";

  /// Adds the pipeline's features (the speed blur, the photo looks) unless they are there already.
  static void Install();
  /// The lens drops' screen material the effect feature draws with; a scene's drop simulator
  /// feeds it the normal map. Null before Install.
  static engine::render::MaterialRef LensDropsMaterial();
  /// The radius the speed blur's pass drew a frame with; none when the pass did not run.
  static std::optional<float> DrawnBlurRadius(const engine::render::FrameRecord& frame);
  /// The glass blur levels the frame drew; 0 when the blur did not run.
  static int DrawnGlassBlurLevels(const engine::render::FrameRecord& frame);
};
