#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine::render {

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

void Texture2D::Apply(bool makeNoLongerReadable) {
  if (makeNoLongerReadable) readable_ = false;
}

}  // namespace engine::render
