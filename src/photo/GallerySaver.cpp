/*
 * Saves an encoded photo through the game's Android plug-in or, without it, as a file in the data
 * folder. Save picks the way by whether the plug-in class exists. SaveAndroid then either writes
 * at once or leaves a copy of the photo with the storage prompt, whose answer writes or drops it.
 * Both ways accept bare file names only. Failures are logged and returned as false, but one that
 * comes after the prompt can only be logged.
 */
#include "photo/GallerySaver.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/data/DataPaths.h"
#include "engine/render/ImageFile.h"
#include "engine/services/AndroidJavaBridge.h"
#include "engine/services/AndroidJavaClass.h"
#include "engine/services/AndroidPermission.h"

namespace Corvane::Drone::PostFX {

namespace {

// Only a plain name stays inside the data folder or the album: no separators, no dot names, no
// drive letters.
bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A NUL is refused because C string interfaces would end the name there. Dots inside a name are
  // fine: "a..jpg" passes, "a/b.jpg" and "C:x.jpg" do not.
  for (char c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

// A photo waiting for the user's answer to the storage prompt.
struct PendingSave {
  // These are owned copies: the caller's span and views may be gone by the time the prompt is
  // answered.
  std::string fileName, mimeType, album;
  std::vector<uint8_t> bytes;
};

// Releases the Java handle however the call ends.
struct JavaRelease {
  engine::JavaObject object;
  ~JavaRelease() { engine::AndroidJavaBridge::Release(object); }
};

bool Write(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
           std::string_view album) {
  try {
    // Held inside the try, so a failure to get the activity is caught too, and the handle is
    // released before a catch block runs.
    JavaRelease activity{engine::AndroidJavaBridge::CurrentActivity()};
    const engine::AndroidJavaClass plugin(GallerySaver::PluginClass);
    const std::string saved =
        plugin.CallStatic<std::string>("saveImage", activity.object, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                       std::string(fileName), std::string(mimeType), std::string(album));
    // The plug-in answers with text: empty means failure, and anything else is logged as where the
    // photo went.
    if (saved.empty()) {
      engine::Debug::LogError("[GallerySaver] The Android plugin reported a failure.");
      return false;
    }
    engine::Debug::Log("[GallerySaver] Saved to the gallery: " + saved);
    return true;
  } catch (const std::exception& e) {
    // Exceptions end here, so neither Save nor a permission answer has to handle a failed Java
    // call.
    engine::Debug::LogError(std::string("[GallerySaver] Android save failed: ") + e.what());
    return false;
  }
}

bool SaveAndroid(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
                 std::string_view album) {
  // Level 29 and up writes without asking, while 28 and below needs the permission. An unreadable
  // level arrives as 0, so it takes the permission check as well.
  if (GallerySaver::GetSdkInt() > 28 || engine::AndroidPermission::HasUserAuthorizedPermission(GallerySaver::WritePermission))
    return Write(bytes, fileName, mimeType, album);
  // Each prompt keeps its own photo, so shots taken while it is up are each kept or dropped.
  auto pending = std::make_shared<PendingSave>(
      PendingSave{std::string(fileName), std::string(mimeType), std::string(album), {bytes.begin(), bytes.end()}});
  engine::AndroidPermission::Callbacks answers;
  // All three answers share one PendingSave, which lives as long as any of them is held. Write's
  // result is dropped here, since Save has already returned.
  answers.granted = [pending](const std::string&) {
    Write(pending->bytes, pending->fileName, pending->mimeType, pending->album);
    pending->bytes = {};
  };
  answers.denied = [pending](const std::string&) {
    pending->bytes = {};
    engine::Debug::LogWarning("[GallerySaver] Storage permission denied, photo not saved to the gallery.");
  };
  // A prompt that went away loses the photo as a denial does, and says so.
  answers.dismissed = [pending](const std::string&) {
    pending->bytes = {};
    engine::Debug::LogWarning("[GallerySaver] Storage permission request dismissed, photo not saved to the gallery.");
  };
  engine::AndroidPermission::RequestUserPermission(GallerySaver::WritePermission, std::move(answers));
  // True says only that the prompt was requested, not that the photo was saved.
  return true;
}

}  // namespace

bool GallerySaver::Save(std::span<const uint8_t> bytes, std::string_view fileName, std::string_view mimeType,
                        std::string_view album) {
  if (bytes.empty()) {
    engine::Debug::LogError("[GallerySaver] Nothing to save.");
    return false;
  }
  // A device without the game's Android part has no gallery to hand the photo to.
  if (!engine::AndroidJavaBridge::HasClass(PluginClass)) return SaveToDisk(bytes, fileName);
  // SaveToDisk checks the name itself. The Android way checks it here, before the player could be
  // prompted for a photo that would be refused.
  if (!IsBareFileName(fileName)) {
    engine::Debug::LogError("[GallerySaver] Android save failed: not a plain file name: " + std::string(fileName));
    return false;
  }
  return SaveAndroid(bytes, fileName, mimeType, album);
}

bool GallerySaver::SaveToDisk(std::span<const uint8_t> bytes, std::string_view fileName) {
  if (!IsBareFileName(fileName)) {
    engine::Debug::LogError("[GallerySaver] Failed to write the photo: not a plain file name: " + std::string(fileName));
    return false;
  }
  // Joining an absolute path would replace the data folder and ".." would climb out of it, so the
  // name check has to come first.
  const std::filesystem::path path = engine::DataPaths::DataDir() / std::filesystem::path(std::string(fileName));
  // The writer reports failure as text, and an empty string means success.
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
    // Only a 32-bit integer counts as a level. Any other type, like an exception from the bridge,
    // ends in the 0 below.
    if (const auto* level = std::get_if<std::int32_t>(&v)) return *level;
  } catch (const std::exception&) {
  }
  return 0;
}

}  // namespace Corvane::Drone::PostFX
