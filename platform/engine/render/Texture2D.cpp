/*
 * Keeps a texture's pixels in one row-by-row array of width x height entries, sized by the
 * constructor and not resized afterwards. SetPixels32 replaces the contents whole, ReadPixels
 * writes them one by one from the active render texture, and GetPixel32 reads one back. Apply
 * changes just the readable flag, which none of these calls consult.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"

namespace engine::render {

// Sizes below 1 become 1, so the array is never empty and GetPixel32 has a valid range to clamp
// to.
Texture2D::Texture2D(int width, int height, bool mipChain)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), mipChain_(mipChain),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() == pixels_.size()) pixels_ = pixels;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  const auto& from = RenderTexture::active();
  const int sw = from ? from->width() : 0, sh = from ? from->height() : 0;
  // Needs four bytes for each pixel; with a buffer of any other size, the texels in range are
  // written as 0, 0, 0, 0.
  const bool drawn = from && from->pixelData().size() == static_cast<size_t>(sw) * static_cast<size_t>(sh) * 4;
  // Guarded: a rect far outside any image must not overflow the int conversion.
  auto clampInt = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)); };
  const int x0 = clampInt(source.xMin()), y0 = clampInt(source.yMin());
  const int w = clampInt(std::abs(source.width)), h = clampInt(std::abs(source.height));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = x0 + x, sy = y0 + y, dx = destX + x, dy = destY + y;
      // With no active render texture sw and sh are 0, so every texel is skipped and the
      // destination stays as it was.
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      Color32 pixel(0, 0, 0, 0);
      if (drawn) {
        const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)) * 4;
        const auto& bytes = from->pixelData();
        pixel = Color32(bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]);
      }
      pixels_[static_cast<size_t>(dy) * static_cast<size_t>(width_) + static_cast<size_t>(dx)] = pixel;
    }
}

void Texture2D::Apply(bool makeNoLongerReadable) {
  if (makeNoLongerReadable) readable_ = false;
}

}  // namespace engine::render
