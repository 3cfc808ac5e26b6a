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
  static constexpr const char* RainDropsNormalMapFeatureName = "RainDropsNormalMap";
  static constexpr const char* RainDropsEffectFeatureName = "RainDropsEffect";

  /// Adds the pipeline's features unless they are there already.
  static void Install();
  /// The lens drops' screen material the effect feature draws with; a scene's drop simulator
  /// feeds it the normal map. Null before Install.
  static engine::render::MaterialRef LensDropsMaterial();
  /// The radius the speed blur's pass drew a frame with; none when the pass did not run.
  static std::optional<float> DrawnBlurRadius(const engine::render::FrameRecord& frame);
};
