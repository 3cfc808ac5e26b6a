/*
 * Builds the colour and depth arrays of an image and reads single pixels from them, with both
 * arrays indexed row by row from the bottom.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>

namespace engine::render {

PixelBuffer::PixelBuffer(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // One zero side empties both, so 5 by 0 becomes 0 by 0.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  const size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  rgba_.assign(pixels * 4, 0);
  depth_.assign(pixels, 1.0f);
}

PixelBuffer::Rgba8 PixelBuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // At width 4, pixel (1, 2) is number 9, so its bytes start at 36.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

float PixelBuffer::GetDepth(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 1.0f;
  return depth_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace engine::render
