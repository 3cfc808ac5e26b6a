/*
 * Copies raw read-back bytes into an array the photo owns, after checking their number, and can
 * reverse the row order in place.
 */
#include "photo/PhotoReadback.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

namespace Corvane::Drone::PostFX {

std::optional<std::vector<uint8_t>> PhotoReadback::Copy(std::span<const uint8_t> data, int width, int height,
                                                        bool flipRows) {
  const int64_t expected = static_cast<int64_t>(width) * 4 * static_cast<int64_t>(height);
  // Negative sizes need their own test, since -2 by -2 would give a plausible 16. The match is
  // exact, so rows with padding are refused; 0x0 with no data yields an empty array, not none.
  if (width < 0 || height < 0 || static_cast<int64_t>(data.size()) != expected) {
    engine::Debug::LogWarning(engine::Format("[HighResPhotoTaker] Readback handed back {0} bytes for ",
                                             static_cast<int64_t>(data.size())) +
                              engine::Format("a {0}x{1} frame, expected {2}.", width, height, expected));
    return std::nullopt;
  }
  std::vector<uint8_t> pixels(data.begin(), data.end());
  if (flipRows) FlipRows(pixels, width, height);
  return pixels;
}

void PhotoReadback::FlipRows(std::span<uint8_t> pixels, int width, int height) {
  if (height < 2 || width <= 0) return;
  const size_t stride = static_cast<size_t>(width) * 4;
  // Too short a buffer is left as it is rather than flipped in part.
  if (pixels.size() < stride * static_cast<size_t>(height)) return;
  std::vector<uint8_t> scratch(stride);
  // Stopping at half avoids swapping rows back: with 5 rows, 0 and 4 then 1 and 3 trade places and
  // row 2 stays.
  for (int i = 0; i < height / 2; ++i) {
    uint8_t* a = pixels.data() + stride * static_cast<size_t>(i);
    uint8_t* b = pixels.data() + stride * static_cast<size_t>(height - 1 - i);
    std::copy(a, a + stride, scratch.begin());
    std::copy(b, b + stride, a);
    std::copy(scratch.begin(), scratch.end(), b);
  }
}

}  // namespace Corvane::Drone::PostFX
