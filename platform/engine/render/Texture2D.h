#pragma once

#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine::render {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

/// A CPU-side 8-bit RGBA texture. Headless: "uploading" keeps the pixels, so tests can read them
/// even after the texture was made non-readable.
class Texture2D {
 public:
  Texture2D(int width, int height, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  bool mipChain() const { return mipChain_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  bool isReadable() const { return readable_; }

  /// Row by row from the bottom left; the count must be width x height (else ignored).
  void SetPixels32(const std::vector<Color32>& pixels);
  Color32 GetPixel32(int x, int y) const;
  /// Copies a block of the active render texture (blocking until the GPU is done) into this
  /// texture at (destX, destY); parts outside either image are skipped. Black where nothing drew.
  void ReadPixels(const Rect& source, int destX, int destY);
  /// Uploads the pixels; `makeNoLongerReadable` drops the CPU copy on a device.
  void Apply(bool makeNoLongerReadable = false);

 private:
  int width_, height_;
  bool mipChain_;
  bool readable_ = true;
  std::vector<Color32> pixels_;
};

}  // namespace engine::render
