#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Corvane::Drone::PostFX {

/// The pixels a GPU read-back hands over, taken into the photo's own array.
class PhotoReadback {
 public:
  /// A copy of `data` when it holds exactly width x 4 x height bytes, rows reversed when `flipRows`;
  /// otherwise a warning and none.
  static std::optional<std::vector<uint8_t>> Copy(std::span<const uint8_t> data, int width, int height, bool flipRows);
  /// Swaps row i with row height - 1 - i; fewer than 2 rows stay as they are.
  static void FlipRows(std::span<uint8_t> pixels, int width, int height);
};

}  // namespace Corvane::Drone::PostFX
