#pragma once

#include "engine/math/Vector4.h"
#include "engine/render/PixelBuffer.h"
#include "rendering/BlurKernels.h"

namespace WindshieldEffects {

/// The glass blur shader's three passes on the processor, so a frame drawn to pixels is really
/// blurred with the solved kernels. Rows are shared out over the job system's workers; the
/// result does not depend on how many there are.
class WindshieldBlurPrograms {
 public:
  /// Registers the programs under the blur shader's name (pass 0 blur, 1 Box4, 2 Tent16).
  static void Register();

  /// One separable pass into `target` at its own size: the centre tap (direction.z) plus 4
  /// symmetric pairs of bilinear fetches `offsets` source texels along direction.xy.
  static void Blur(const engine::render::PixelBuffer& source, engine::render::PixelBuffer& target,
                   const engine::Vector4& direction, const engine::Vector4& offsets, const engine::Vector4& weights);
  /// The first downsample into a `grid`.x by `grid`.y target: each texel averages a 4x4 cell
  /// (Box4) or a tent over 8x8 source pixels around it (Tent16); the cells start `grid`.zw pixels in.
  static void Prefilter(const engine::render::PixelBuffer& source, engine::render::PixelBuffer& target,
                        PrefilterMode mode, const engine::Vector4& grid);
};

}  // namespace WindshieldEffects
