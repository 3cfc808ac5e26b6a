#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "photo/PhotoStamp.h"

namespace Corvane::Drone::PostFX {

/// Stamps the logo into one photo and encodes it as PNG or JPG. The pixels and the stamp are
/// held jointly with whoever made them, so a worker left running past its time limit never
/// writes into freed memory.
class PhotoEncoder {
 public:
  /// `pixels` holds width * height RGBA8 pixels, rows bottom first; `stamp` may be none.
  PhotoEncoder(std::shared_ptr<std::vector<uint8_t>> pixels, std::shared_ptr<const PhotoStamp> stamp, int width,
               int height, bool png, int quality = 95);

  /// Stamps (once, however often it runs), then encodes; any thread, one at a time.
  void Run();

  /// The encoded file; none until encoded, or when the encoder produced nothing.
  const std::optional<std::vector<uint8_t>>& Bytes() const { return _bytes; }
  bool IsStamped() const { return _stamped; }

  /// "{prefix}_{yyyyMMdd_HHmmss}.png" or ".jpg", from the local time of saving.
  static std::string FileName(std::string_view prefix, const std::tm& localTime, bool png);
  static std::string_view MimeType(bool png) { return png ? "image/png" : "image/jpeg"; }

 private:
  std::shared_ptr<std::vector<uint8_t>> _pixels;
  std::shared_ptr<const PhotoStamp> _stamp;
  int _width = 0, _height = 0;
  bool _png = false;
  int _quality = 95;
  bool _stamped = false;
  std::optional<std::vector<uint8_t>> _bytes;
};

}  // namespace Corvane::Drone::PostFX
