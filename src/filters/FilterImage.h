#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/CpuPrograms.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

/// What the looks' processor programs share: reading a draw's values, sampling and writing the
/// frame's pixels as 0..1 colours, and turning depth back into metres.
namespace filter_image {

using engine::Color;
using engine::render::CpuProgramContext;
using engine::render::PixelBuffer;

float Float(const CpuProgramContext& ctx, std::string_view name, float fallback = 0);
engine::Vector4 Vector(const CpuProgramContext& ctx, std::string_view name, engine::Vector4 fallback = {});
inline Color ColourOf(const engine::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
/// A colour property as the frame's pixels hold colours: the writers send colours through the
/// sRGB-to-linear curve in linear colour space, and the rasterized pixels are the colours as
/// authored, so the curve is undone here.
Color ColourProperty(const CpuProgramContext& ctx, std::string_view name, Color fallback);
bool Keyword(const CpuProgramContext& ctx, std::string_view keyword);

/// The pixel at (x, y), clamped to the edges.
Color Fetch(const PixelBuffer& image, int x, int y);
/// Bilinear at image units u, v in 0..1.
Color Sample(const PixelBuffer& image, float u, float v);
void Put(PixelBuffer& image, int x, int y, const Color& c);
inline float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
inline float Saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline Color Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
inline float Smooth(float t) {
  t = Saturate(t);
  return t * t * (3 - 2 * t);
}

/// Metres from the camera of a pixel's depth (the far plane where nothing was drawn).
struct DepthToMetres {
  float nearPlane = 0.3f, farPlane = 1000;
  explicit DepthToMetres(const CpuProgramContext& ctx);
  float operator()(float depth) const {
    return nearPlane * farPlane / (farPlane - std::clamp(depth, 0.0f, 1.0f) * (farPlane - nearPlane));
  }
};
float MetresAt(const PixelBuffer& image, const DepthToMetres& metres, int x, int y);

/// Runs `shade(x, y, source colour)` for every pixel, writing the target at the source's size
/// and blending each result with the source by "_Blend".
template <class Shade>
void ForEachPixel(const CpuProgramContext& ctx, Shade shade) {
  if (!ctx.source || ctx.source->empty()) return;
  const PixelBuffer& source = *ctx.source;
  if (ctx.target.width() != source.width() || ctx.target.height() != source.height()) ctx.target = source;
  const float blend = Saturate(Float(ctx, "_Blend", 1));
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const Color c = Fetch(source, x, y);
      Put(ctx.target, x, y, Mix(c, shade(x, y, c), blend));
    }
}

/// The blur chain's three passes: pass 0 reduces the source to the quarter-size texture through
/// `prefilter`, pass 1 blurs along "_DF_BlurDir", pass 2 hands source and blur to `composite`.
template <class Prefilter, class Composite>
void BlurChain(const CpuProgramContext& ctx, Prefilter prefilter, Composite composite) {
  if (!ctx.source || ctx.source->empty()) return;
  const PixelBuffer& source = *ctx.source;
  if (ctx.draw.shaderPass == 0) {
    const engine::Vector4 texel = Vector(ctx, "_DF_BlurTexel");
    const int qw = std::max(1, static_cast<int>(texel.z)), qh = std::max(1, static_cast<int>(texel.w));
    PixelBuffer out(qw, qh);
    for (int y = 0; y < qh; ++y)
      for (int x = 0; x < qw; ++x)
        Put(out, x, y, prefilter(Sample(source, (x + 0.5f) / static_cast<float>(qw), (y + 0.5f) / static_cast<float>(qh))));
    ctx.target = std::move(out);
  } else if (ctx.draw.shaderPass == 1) {
    // Nine taps along the direction, spaced by the step, with Gaussian weights.
    const engine::Vector4 dir = Vector(ctx, "_DF_BlurDir");
    const float dx = dir.x * static_cast<float>(source.width()), dy = dir.y * static_cast<float>(source.height());
    constexpr std::array<float, 5> weights{0.2270270f, 0.1945946f, 0.1216216f, 0.0540541f, 0.0162162f};
    PixelBuffer out(source.width(), source.height());
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x) {
        const float u = (x + 0.5f) / static_cast<float>(source.width());
        const float v = (y + 0.5f) / static_cast<float>(source.height());
        Color sum = Sample(source, u, v) * weights[0];
        for (int k = 1; k < 5; ++k) {
          const float ou = dx * static_cast<float>(k) / static_cast<float>(source.width());
          const float ov = dy * static_cast<float>(k) / static_cast<float>(source.height());
          sum = sum + (Sample(source, u + ou, v + ov) + Sample(source, u - ou, v - ov)) * weights[static_cast<size_t>(k)];
        }
        Put(out, x, y, sum);
      }
    ctx.target = std::move(out);
  } else if (ctx.draw.shaderPass == 2) {
    const engine::render::TextureHandle* blurHandle =
        ctx.draw.properties.GetTexture(engine::render::Material::PropertyToID("_DF_BlurTexture"));
    const PixelBuffer* blur = blurHandle && ctx.texture ? ctx.texture(blurHandle->name) : nullptr;
    if (!blur || blur->empty()) return;
    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    ForEachPixel(ctx, [&](int x, int y, const Color& c) {
      return composite(c, Sample(*blur, (x + 0.5f) / w, (y + 0.5f) / h));
    });
  }
}

}  // namespace filter_image
