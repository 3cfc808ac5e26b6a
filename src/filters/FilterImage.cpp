/*
 * Supplies the steps the looks' pixel programs are built from: reading a draw's properties and
 * keywords, reading an image with clamped edges, and writing bytes back. ForEachPixel and
 * BlurChain read through Fetch and Sample and store through Put, so edge handling, rounding and
 * alpha are settled here.
 */
#include "filters/FilterImage.h"

#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"

namespace filter_image {

using engine::render::Material;

float Float(const CpuProgramContext& ctx, std::string_view name, float fallback) {
  const float* v = ctx.draw.properties.GetFloat(Material::PropertyToID(name));
  return v ? *v : fallback;
}

engine::Vector4 Vector(const CpuProgramContext& ctx, std::string_view name, engine::Vector4 fallback) {
  const engine::Vector4* v = ctx.draw.properties.GetVector(Material::PropertyToID(name));
  return v ? *v : fallback;
}

Color ColourProperty(const CpuProgramContext& ctx, std::string_view name, Color fallback) {
  const engine::Vector4* v = ctx.draw.properties.GetVector(Material::PropertyToID(name));
  // The fallback is returned without the curve below, so callers give it as the pixels hold
  // colours.
  if (!v) return fallback;
  if (engine::render::activeColorSpace() != engine::render::ColorSpace::Linear) return ColourOf(*v);
  // Linear to sRGB: a straight line near black, a power curve above. A linear 0.5 becomes about
  // 0.735; alpha skips the curve.
  auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
  return {encode(v->x), encode(v->y), encode(v->z), v->w};
}

bool Keyword(const CpuProgramContext& ctx, std::string_view keyword) {
  return std::find(ctx.draw.keywords.begin(), ctx.draw.keywords.end(), keyword) != ctx.draw.keywords.end();
}

Color Fetch(const PixelBuffer& image, int x, int y) {
  // Without a pixel the clamp below would get an upper bound of -1, under its lower bound of 0.
  if (image.empty()) return {};
  const PixelBuffer::Rgba8 p =
      image.GetPixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Color Sample(const PixelBuffer& image, float u, float v) {
  // Pixel centres lie at half units, hence the 0.5. In an image 4 wide, u = 0.5 gives fx = 1.5, so
  // pixels 1 and 2 mix evenly.
  const float fx = u * static_cast<float>(image.width()) - 0.5f, fy = v * static_cast<float>(image.height()) - 0.5f;
  // Far outside the image the edge pixel is all there is; keep the int conversion in range.
  const float cx = std::clamp(fx, -1.0f, static_cast<float>(image.width())),
              cy = std::clamp(fy, -1.0f, static_cast<float>(image.height()));
  const float x0 = std::floor(cx), y0 = std::floor(cy);
  const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  const float tx = cx - x0, ty = cy - y0;
  // The indices can lie outside the image here; Fetch clamps them, which repeats the edge pixel.
  const Color bottom = Mix(Fetch(image, ix, iy), Fetch(image, ix + 1, iy), tx);
  const Color top = Mix(Fetch(image, ix, iy + 1), Fetch(image, ix + 1, iy + 1), tx);
  return Mix(bottom, top, ty);
}

void Put(PixelBuffer& image, int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  // NaN falls to 0 instead of reaching the conversion.
  auto byte = [](float v) { return static_cast<uint8_t>(std::nearbyint((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f)); };
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4;
  auto rgba = image.rgba();
  rgba[i] = byte(c.r), rgba[i + 1] = byte(c.g), rgba[i + 2] = byte(c.b);
  // The pixel is stored opaque whatever c.a holds.
  rgba[i + 3] = 255;
}

DepthToMetres::DepthToMetres(const CpuProgramContext& ctx) {
  // With no camera the defaults 0.3 and 1000 stay: depth 0 then gives 300 / 1000 = 0.3 m, depth 1
  // gives 300 / 0.3 = 1000 m.
  if (ctx.camera) nearPlane = ctx.camera->nearClipPlane, farPlane = ctx.camera->farClipPlane;
}

float MetresAt(const PixelBuffer& image, const DepthToMetres& metres, int x, int y) {
  return metres(image.GetDepth(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1)));
}

}  // namespace filter_image
