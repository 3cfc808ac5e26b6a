#pragma once

/// The game's render pipeline asset: the features it lists, added once at boot.
class RenderPipelineSetup {
 public:
  static constexpr const char* RadialBlurFeatureName = "RadialBlur";

  /// Adds the pipeline's features unless they are there already.
  static void Install();
};
