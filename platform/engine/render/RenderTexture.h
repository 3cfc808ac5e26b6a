#pragma once

#include <memory>
#include <string>

namespace engine::render {

enum class GraphicsFormat { None = 0, R8G8B8A8_SRGB = 1, R8G8B8A8_UNorm = 2, D32_SFloat_S8_UInt = 3, D24_UNorm_S8_UInt = 4 };

/// An off-screen image a camera can render into. Headless it holds no pixels, only its settings.
class RenderTexture {
 public:
  RenderTexture(int width, int height, GraphicsFormat colorFormat, GraphicsFormat depthStencilFormat);

  int width() const { return width_; }
  int height() const { return height_; }
  GraphicsFormat graphicsFormat() const { return colorFormat_; }
  GraphicsFormat depthStencilFormat() const { return depthFormat_; }
  std::string name;
  int antiAliasing = 1;
  bool useMipMap = false;
  /// Compute kernels may write it.
  bool enableRandomWrite = false;

  /// The system's default low-dynamic-range colour and depth-stencil formats.
  static GraphicsFormat DefaultLDRColorFormat() { return GraphicsFormat::R8G8B8A8_SRGB; }
  static GraphicsFormat DefaultDepthStencilFormat() { return GraphicsFormat::D32_SFloat_S8_UInt; }

  void Release() { released_ = true; }
  bool released() const { return released_; }

 private:
  int width_, height_;
  GraphicsFormat colorFormat_, depthFormat_;
  bool released_ = false;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace engine::render
