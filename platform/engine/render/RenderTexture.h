#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

enum class GraphicsFormat {
  None = 0,
  R8G8B8A8_SRGB = 1,
  R8G8B8A8_UNorm = 2,
  D32_SFloat_S8_UInt = 3,
  D24_UNorm_S8_UInt = 4,
  R16G16B16A16_SFloat = 5,
  R32G32B32A32_SFloat = 6,
  B10G11R11_UFloatPack32 = 7,
  D16_UNorm = 8,
  R16G16_SFloat = 9,
  R8_UNorm = 10,
};

/// The shape of a texture: a flat image, six cube faces, or a stack of flat slices.
enum class TextureDimension { Tex2D = 2, Cube = 4, Tex2DArray = 5 };
/// Cube faces in their fixed order.
enum class CubemapFace { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

/// An off-screen image a camera, a blit or a compute kernel can write. Headless it holds its
/// settings and, once a CPU render filled it, its RGBA8 pixels.
class RenderTexture {
 public:
  RenderTexture(int width, int height, GraphicsFormat colorFormat, GraphicsFormat depthStencilFormat);

  int width() const { return width_; }
  int height() const { return height_; }
  GraphicsFormat graphicsFormat() const { return colorFormat_; }
  GraphicsFormat depthStencilFormat() const { return depthFormat_; }
  std::string name;
  HideFlags hideFlags = HideFlags::None;
  int antiAliasing = 1;
  bool useMipMap = false;
  /// Mips are made after every render into it; off means only GenerateMips makes them.
  bool autoGenerateMips = true;
  /// Compute kernels may write it.
  bool enableRandomWrite = false;
  /// It follows the dynamic-resolution factors (ScalableBufferManager).
  bool useDynamicScale = false;
  TextureDimension dimension = TextureDimension::Tex2D;
  /// Slices of an array texture (6 for a cube).
  int volumeDepth = 1;
  bool sRGB = false;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  /// The system's default low-dynamic-range colour and depth-stencil formats.
  static GraphicsFormat DefaultLDRColorFormat() { return GraphicsFormat::R8G8B8A8_SRGB; }
  static GraphicsFormat DefaultHDRColorFormat() { return GraphicsFormat::B10G11R11_UFloatPack32; }
  static GraphicsFormat DefaultDepthStencilFormat() { return GraphicsFormat::D32_SFloat_S8_UInt; }

  /// Makes the texture on the device; false once released.
  bool Create();
  bool IsCreated() const { return created_ && !released_; }
  void Release() { released_ = true; }
  bool released() const { return released_; }
  /// Mip levels: 1 without mips, else down to a 1x1 level.
  int mipmapCount() const;
  /// Makes the mips from level 0 (requires useMipMap); counted, so tests see when it ran.
  void GenerateMips();
  int generatedMips() const { return generatedMips_; }

  /// The RGBA8 image a CPU render left in it, rows from the bottom; empty when nothing drew.
  std::vector<std::uint8_t>& pixelData() { return pixels_; }
  const std::vector<std::uint8_t>& pixelData() const { return pixels_; }

  /// The texture reads of pixels come from (ReadPixels); null for the screen.
  static const std::shared_ptr<RenderTexture>& active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  int width_, height_;
  GraphicsFormat colorFormat_, depthFormat_;
  bool created_ = false;
  bool released_ = false;
  int generatedMips_ = 0;
  std::vector<std::uint8_t> pixels_;
};
using RenderTextureRef = std::shared_ptr<RenderTexture>;

}  // namespace engine::render
