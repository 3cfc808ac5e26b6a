/*
 * Runs the sharpen shader on the processor. Register binds a callback under the shader's name, and
 * the callback hands the draw's properties and shader pass to Apply. Apply pushes each colour
 * channel away from the mean of the neighbours that Taps picks. It reads neighbours from the
 * source while writing the target, so the two need to be separate buffers.
 */
#include "rendering/SharpenProgram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "engine/render/CpuPrograms.h"
#include "engine/render/Material.h"
#include "rendering/SharpenEffectRendererFeature.h"

using engine::render::PixelBuffer;

namespace {

// Neighbour taps of each kind: a cross, the full ring, and the two fast diagonals.
std::span<const std::pair<int, int>> Taps(SharpenType type) {
  static constexpr std::array<std::pair<int, int>, 4> cross{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  static constexpr std::array<std::pair<int, int>, 8> ring{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
  static constexpr std::array<std::pair<int, int>, 2> fast{{{-1, -1}, {1, 1}}};
  switch (type) {
    case SharpenType::Photographic: return ring;
    case SharpenType::PhotographicFast: return fast;
    default: return cross;
  }
}

}  // namespace

void SharpenProgram::Apply(const PixelBuffer& source, PixelBuffer& target, SharpenType type, float amount,
                           float maximumSharpness, float radius) {
  const int w = std::min(source.width(), target.width());
  const int h = std::min(source.height(), target.height());
  if (w <= 0 || h <= 0) return;
  // Whole pixels only: a radius of 0.4 rounds to 0 and is raised to 1, since a step of 0 would
  // compare each pixel with itself.
  const int step = std::max(1, static_cast<int>(std::nearbyint(std::clamp(radius, 0.0f, 2.0f))));
  const float limit = std::clamp(maximumSharpness, 0.0f, 1.0f) * 255.0f;
  const auto taps = Taps(type);
  auto in = source.rgba();
  auto out = target.rgba();
  // Byte offset of a four-byte pixel; the width is passed in because source and target rows can
  // differ in length.
  const auto at = [](int x, int y, int width) { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t here = at(x, y, source.width());
      const size_t there = at(x, y, target.width());
      for (int c = 0; c < 3; ++c) {
        float sum = 0;
        for (const auto& [dx, dy] : taps) {
          // Taps beyond the border repeat the edge pixel, so the divisor stays the full tap count.
          const int sx = std::clamp(x + dx * step, 0, w - 1);
          const int sy = std::clamp(y + dy * step, 0, h - 1);
          sum += in[at(sx, sy, source.width()) + static_cast<size_t>(c)];
        }
        const float centre = in[here + static_cast<size_t>(c)];
        // With centre 200, mean 180 and amount 0.65 the boost is 13, giving 213. With mean 100 and
        // amount 2 the boost of 200 is cut to 63.75 at a maximum sharpness of 0.25, and the sum
        // then stops at 255.
        const float boost = std::clamp((centre - sum / static_cast<float>(taps.size())) * amount, -limit, limit);
        out[there + static_cast<size_t>(c)] = static_cast<uint8_t>(std::clamp(std::nearbyint(centre + boost), 0.0f, 255.0f));
      }
      out[there + 3] = in[here + 3];
    }
}

void SharpenProgram::Register() {
  using engine::render::Material;
  engine::render::CpuPrograms::Register(
      SharpenEffectRendererFeature::ShaderName, [](const engine::render::CpuProgramContext& context) {
        if (!context.source) return;
        const auto& p = context.draw.properties;
        const float* amount = p.GetFloat(Material::PropertyToID("_SharpenAmount"));
        const float* clampTo = p.GetFloat(Material::PropertyToID("sharp_clamp"));
        const float* radius = p.GetFloat(Material::PropertyToID("offset_bias"));
        // Clamped so that the cast below yields one of the three SharpenType values.
        const int pass = std::clamp(context.draw.shaderPass, 0, 2);
        // A property missing from the draw falls back to the volume component's default.
        Apply(*context.source, context.target, static_cast<SharpenType>(pass), amount ? *amount : 0.65f,
              clampTo ? *clampTo : 0.25f, radius ? *radius : 1.0f);
      });
}
