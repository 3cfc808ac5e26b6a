#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Corvane::Drone::PostFX {

/// A logo rendered over black and over white, ready to blend into a photo's pixels. Immutable,
/// so any thread may apply it.
class PhotoStamp {
 public:
  /// `overBlack` and `overWhite` hold width * height RGBA8 pixels, rows bottom first; the origin
  /// is the box's lower-left corner in the photo (left column, bottom row).
  PhotoStamp(std::vector<uint8_t> overBlack, std::vector<uint8_t> overWhite, int width, int height, int originX,
             int originY, float opacity);

  /// Blends the logo into `pixels` (rows bottom first) in place; alpha stays as it is.
  void ApplyTo(std::span<uint8_t> pixels, int photoWidth, int bytesPerPixel) const;

  /// The logo's coverage 0..1 from its two renders: a covered pixel differs less between them.
  static float Coverage(int blackSum, int whiteSum);
  /// One channel of the blended pixel.
  static uint8_t Mix(uint8_t overBlack, uint8_t photo, float opacity, float keep);

  int width() const { return _width; }
  int height() const { return _height; }
  int originX() const { return _originX; }
  int originY() const { return _originY; }
  float opacity() const { return _opacity; }

 private:
  std::vector<uint8_t> _overBlack;
  std::vector<uint8_t> _overWhite;
  int _width = 0, _height = 0;
  int _originX = 0, _originY = 0;
  float _opacity = 1;
};

}  // namespace Corvane::Drone::PostFX
