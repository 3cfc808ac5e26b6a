#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Corvane::Drone::PostFX {

/// Hands encoded photos to the device's picture gallery.
class GallerySaver {
 public:
  /// The game's own Android plug-in that writes into the gallery, and the permission it needs
  /// below Android 10.
  static constexpr const char* PluginClass = "com.Halvorn.MoonlaneMultiplayer.GallerySaverPlugin";
  static constexpr const char* WritePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

  /// Saves a photo under a plain file name: through the plug-in on a device that has it (asking
  /// for the storage permission first where needed, and then true before the answer), else into
  /// the data folder. Logs every failure and reports it as false.
  static bool Save(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
                   std::string_view album);
  /// Writes the photo into the data folder, replacing a file of that name. `fileName` must be a
  /// bare file name: anything that names another folder is refused.
  static bool SaveToDisk(std::span<const uint8_t> bytes, std::string_view fileName);
  /// The Android SDK level; 0 when it cannot be read, which counts as an old device.
  static int GetSdkInt();
};

}  // namespace Corvane::Drone::PostFX
