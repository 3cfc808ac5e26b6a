/*
 * Works out the data and assets folders anew on each call: an override held in static state comes
 * first, then environment variables, then a built-in default. The data and gallery folders are
 * created as they are asked for, while the assets path is returned without a check that it exists.
 * The reset hook clears both overrides.
 */
#include "engine/data/DataPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Reset.h"

#ifndef MOONLANE_DEFAULT_ASSETS_DIR
#define MOONLANE_DEFAULT_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

struct PathState {
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
};

PathState& State() {
  static PathState state;
  return state;
}

const bool registered = OnReset([] {
  State().dataDir.clear();
  State().assetsDir.clear();
});

// An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME instead of
// giving the relative path "moonlane".
std::filesystem::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

std::filesystem::path DefaultDataDir() {
  // Used exactly as given; the two below get "moonlane" appended, so HOME=/home/u gives
  // /home/u/.local/share/moonlane.
  if (auto dir = FromEnv("MOONLANE_DATA_DIR"); !dir.empty()) return dir;
  if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "moonlane";
  if (auto home = FromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "moonlane";
  // No home at all (a bare service account): fall back to the working folder.
  return std::filesystem::path(".moonlane");
}

void EnsureDir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);  // a failure shows up when the caller writes
}

}  // namespace

void DataPaths::SetDataDir(std::filesystem::path dir) {
  State().dataDir = std::move(dir);
}

std::filesystem::path DataPaths::DataDir() {
  std::filesystem::path dir = State().dataDir;
  if (dir.empty()) dir = DefaultDataDir();
  EnsureDir(dir);
  return dir;
}

std::filesystem::path DataPaths::GalleryDir() {
  auto dir = DataDir() / "gallery";
  EnsureDir(dir);
  return dir;
}

void DataPaths::SetAssetsDir(std::filesystem::path dir) {
  State().assetsDir = std::move(dir);
}

std::filesystem::path DataPaths::AssetsDir() {
  if (!State().assetsDir.empty()) return State().assetsDir;
  if (auto dir = FromEnv("MOONLANE_ASSETS_DIR"); !dir.empty()) return dir;
  return MOONLANE_DEFAULT_ASSETS_DIR;
}

}  // namespace engine
