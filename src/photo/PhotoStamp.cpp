/*
 * Blends a logo into a photo from two renders of it, one over black and one over white. ApplyTo
 * walks the logo's box, derives each pixel's coverage from how far the two renders differ, and
 * mixes the colour channels in place. Parts of the box outside the photo are skipped.
 */
#include "photo/PhotoStamp.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Corvane::Drone::PostFX {

PhotoStamp::PhotoStamp(std::vector<uint8_t> overBlack, std::vector<uint8_t> overWhite, int width, int height,
                       int originX, int originY, float opacity)
    : _overBlack(std::move(overBlack)),
      _overWhite(std::move(overWhite)),
      _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _originX(originX),
      _originY(originY),
      _opacity(opacity) {}

// 765 is 3 * 255, the largest difference between two sums of three channels. A bare pixel gives
// sums 0 and 765, so coverage 0; a solid one gives equal sums, so 1.
float PhotoStamp::Coverage(int blackSum, int whiteSum) {
  return std::clamp(1.0f - static_cast<float>(whiteSum - blackSum) / 765.0f, 0.0f, 1.0f);
}

uint8_t PhotoStamp::Mix(uint8_t overBlack, uint8_t photo, float opacity, float keep) {
  // The render over black is the logo colour already multiplied by its coverage.
  const float v = std::clamp(opacity * overBlack + keep * photo, 0.0f, 255.0f);
  return static_cast<uint8_t>(v);
}

void PhotoStamp::ApplyTo(std::span<uint8_t> pixels, int photoWidth, int bytesPerPixel) const {
  if (photoWidth <= 0 || bytesPerPixel < 3) return;
  const std::size_t boxPixels = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
  // Buffers too short for the box leave the photo untouched; the loops below index them without
  // another check.
  if (_overBlack.size() < boxPixels * 4 || _overWhite.size() < boxPixels * 4) return;
  const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(photoWidth) * bpp;
  const std::size_t photoRows = rowBytes == 0 ? 0 : pixels.size() / rowBytes;
  for (int r = 0; r < _height; ++r) {
    const long long y = static_cast<long long>(_originY) + r;
    if (y < 0 || static_cast<std::size_t>(y) >= photoRows) continue;
    for (int c = 0; c < _width; ++c) {
      const long long x = static_cast<long long>(_originX) + c;
      // A box reaching past the photo is cut, never written outside it.
      if (x < 0 || x >= photoWidth) continue;
      const std::size_t i = (static_cast<std::size_t>(r) * static_cast<std::size_t>(_width) + c) * 4;
      const uint8_t* b = &_overBlack[i];
      const uint8_t* w = &_overWhite[i];
      const float e = _opacity * Coverage(b[0] + b[1] + b[2], w[0] + w[1] + w[2]);
      if (e <= 0) continue;
      const float keep = 1 - e;
      uint8_t* p = &pixels[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * bpp];
      // Opacity scales the logo and `keep` the photo: at opacity 0.5 and coverage 1, logo 200 on
      // photo 100 gives 100 + 50 = 150.
      for (int ch = 0; ch < 3; ++ch) p[ch] = Mix(b[ch], p[ch], _opacity, keep);
    }
  }
}

}  // namespace Corvane::Drone::PostFX
