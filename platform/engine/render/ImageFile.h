#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelBuffer.h"

namespace engine::render {

/// Encoded image bytes, or the encoder's reason for producing none.
struct EncodedImage {
  std::vector<uint8_t> bytes;
  /// Empty on success.
  std::string error;
  bool ok() const { return error.empty(); }
};

/// PNG and JPEG files of RGBA8 pixels given bottom row first, as textures hold them; the files
/// store the top row first, as every viewer expects.
class ImageFile {
 public:
  /// `rgba` holds width * height * 4 bytes.
  static EncodedImage EncodeToPNG(std::span<const uint8_t> rgba, int width, int height);
  /// Quality 1..100 (clamped); alpha is dropped, as JPEG has none.
  static EncodedImage EncodeToJPG(std::span<const uint8_t> rgba, int width, int height, int quality = 75);

  /// Writes the bytes to `path` through a temporary file beside it, so a failed write leaves no
  /// file behind, and never a short one. Returns the error; empty when the file is complete.
  static std::string WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);

  /// Encodes and writes the image; returns the error, empty when the file was saved.
  static std::string SavePNG(const std::filesystem::path& path, const PixelBuffer& image);
  static std::string SaveJPG(const std::filesystem::path& path, const PixelBuffer& image, int quality = 75);
};

}  // namespace engine::render
