#include "photo/GallerySaver.h"

#include <exception>
#include <filesystem>
#include <string>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/data/DataPaths.h"
#include "engine/render/ImageFile.h"
#include "engine/services/AndroidJavaBridge.h"

namespace Corvane::Drone::PostFX {

namespace {

// Only a plain name stays inside the data folder: no separators, no dot names, no drive letters.
bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

}  // namespace

bool GallerySaver::Save(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
                        std::string_view album) {
  (void)mimeType;
  (void)album;
  if (bytes.empty()) {
    engine::Debug::LogError("[GallerySaver] Nothing to save.");
    return false;
  }
  // This machine has no system gallery to hand the photo to.
  return SaveToDisk(bytes, fileName);
}

bool GallerySaver::SaveToDisk(std::span<const uint8_t> bytes, std::string_view fileName) {
  if (!IsBareFileName(fileName)) {
    engine::Debug::LogError("[GallerySaver] Failed to write the photo: not a plain file name: " + std::string(fileName));
    return false;
  }
  const std::filesystem::path path = engine::DataPaths::DataDir() / std::filesystem::path(std::string(fileName));
  const std::string error = engine::render::ImageFile::WriteAllBytes(path, bytes);
  if (!error.empty()) {
    engine::Debug::LogError("[GallerySaver] Failed to write the photo: " + error);
    return false;
  }
  engine::Debug::Log("[GallerySaver] No system gallery on this platform, saved to " + path.string());
  return true;
}

int GallerySaver::GetSdkInt() {
  try {
    const engine::JavaValue v = engine::AndroidJavaBridge::GetStatic("android.os.Build$VERSION", "SDK_INT");
    if (const auto* level = std::get_if<std::int32_t>(&v)) return *level;
  } catch (const std::exception&) {
  }
  return 0;
}

}  // namespace Corvane::Drone::PostFX
