#pragma once

#include <optional>

namespace engine::render {
struct FrameRecord;
}

/// The game's render pipeline asset: the features it lists, added once at boot.
class RenderPipelineSetup {
 public:
  static constexpr const char* RadialBlurFeatureName = "RadialBlur";
  static constexpr const char* GlassBlurFeatureName = "WindshieldBlur";
  static constexpr const char* WindshieldMeshFeatureName = "WindshieldMeshes";

  /// Adds the pipeline's features (the speed blur, the photo looks) unless they are there already.
  static void Install();
  /// The radius the speed blur's pass drew a frame with; none when the pass did not run.
  static std::optional<float> DrawnBlurRadius(const engine::render::FrameRecord& frame);
  /// The glass blur levels the frame drew; 0 when the blur did not run.
  static int DrawnGlassBlurLevels(const engine::render::FrameRecord& frame);
};
