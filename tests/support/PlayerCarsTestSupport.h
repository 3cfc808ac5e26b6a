#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/data/DataPaths.h"

namespace test {

/// Points the resources at a fresh assets folder below `dataDir` that holds the game's config
/// and, unless `catalogueJson` is empty, this PlayerCars.json. Call again after Restart().
inline void UseCatalogue(const std::filesystem::path& dataDir, std::string_view catalogueJson) {
  namespace fs = std::filesystem;
  static const fs::path realAssets = engine::DataPaths::AssetsDir();
  fs::path assets = dataDir / "assets";
  fs::create_directories(assets);
  fs::copy(realAssets / "config", assets / "config", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove(assets / "PlayerCars.json");
  if (!catalogueJson.empty()) std::ofstream(assets / "PlayerCars.json") << catalogueJson;
  engine::DataPaths::SetAssetsDir(assets);
}

}  // namespace test
