#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine::render {

/// An RGBA8 image with a float depth per pixel. Rows run bottom first, as the engine's textures
/// do: pixel (0, 0) is the bottom left corner.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  /// Sizes below 0 count as 0. Colour starts transparent black, depth at 1 (the far plane).
  PixelBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  /// Four bytes per pixel (r, g, b, a), width * 4 bytes per row.
  std::span<uint8_t> rgba() { return rgba_; }
  std::span<const uint8_t> rgba() const { return rgba_; }
  /// 0 at the near plane, 1 at the far plane and where nothing was drawn.
  std::span<float> depth() { return depth_; }
  std::span<const float> depth() const { return depth_; }

  /// The four bytes of a pixel; zeros outside the image.
  struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
  };
  Rgba8 GetPixel(int x, int y) const;
  /// Depth of a pixel; 1 outside the image.
  float GetDepth(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> rgba_;
  std::vector<float> depth_;
};

}  // namespace engine::render
