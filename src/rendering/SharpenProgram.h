#pragma once

#include "engine/render/PixelBuffer.h"
#include "rendering/SharpenEffectVolumeComponent.h"

/// The sharpen shader's processor program: an unsharp mask over neighbours `radius` pixels away
/// (at least one), its boost limited to `maximumSharpness` of full scale.
class SharpenProgram {
 public:
  /// Registers the program under the sharpen shader's name.
  static void Register();
  /// Sharpens `source` into `target` (same size; a smaller target gets only what fits).
  static void Apply(const engine::render::PixelBuffer& source, engine::render::PixelBuffer& target, SharpenType type,
                    float amount, float maximumSharpness, float radius);
};
