#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Corvane::Drone::PostFX {

/// Hands encoded photos to the device's picture gallery.
class GallerySaver {
 public:
  /// Saves a photo; logs every failure and reports it as false.
  static bool Save(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
                   std::string_view album);
  /// Writes the photo into the data folder, replacing a file of that name. `fileName` must be a
  /// bare file name: anything that names another folder is refused.
  static bool SaveToDisk(std::span<const uint8_t> bytes, std::string_view fileName);
  /// The Android SDK level; 0 when it cannot be read, which counts as an old device.
  static int GetSdkInt();
};

}  // namespace Corvane::Drone::PostFX
