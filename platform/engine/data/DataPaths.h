#pragma once

#include <filesystem>

namespace engine {

/// Where the game keeps its writable data and where it finds its read-only assets.
class DataPaths {
 public:
  /// Overrides the data folder (the program passes --data-dir; tests a temporary folder).
  static void SetDataDir(std::filesystem::path dir);
  /// The data folder, created on demand: the override, else $MOONLANE_DATA_DIR, else
  /// $XDG_DATA_HOME/moonlane, else ~/.local/share/moonlane.
  static std::filesystem::path DataDir();
  /// The folder photos are saved to, below the data folder; created on demand.
  static std::filesystem::path GalleryDir();

  /// Overrides the assets folder.
  static void SetAssetsDir(std::filesystem::path dir);
  /// The assets folder: the override, else $MOONLANE_ASSETS_DIR, else the build's assets folder.
  static std::filesystem::path AssetsDir();
};

}  // namespace engine
