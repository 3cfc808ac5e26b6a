/*
 * Loads the recorded graphics states for a quality level and scene, warms them and remembers the
 * pairs that succeeded. WarmUpSceneAsync is the full path: LoadPending filters out skipped or
 * already warmed pairs and loads the resource, then WarmUpAsync switches quality level, warms,
 * marks and unloads. The session state is shared by all callers and has no lock, so calls must not
 * overlap across threads. Quality indices are clamped before they are used in a path or as a key.
 */
#include "rendering/SceneGraphicsStateWarmup.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Reset.h"
#include "engine/tasks/Task.h"
#include "engine/data/Resources.h"
#include "engine/render/DeviceInfo.h"
#include "engine/render/QualitySettings.h"

using engine::render::DeviceInfo;
using engine::render::GraphicsStateCollection;
using engine::render::QualitySettings;

namespace {

struct WarmupSession {
  std::set<std::pair<int, std::string>> warmedThisSession;
  bool skipWarmups = false;
};

WarmupSession& Session() {
  // Built on first use, so it does not depend on the initialisation order of other static objects.
  static WarmupSession session;
  return session;
}

// Replaces the whole session, so the skip flag returns to false as well.
const bool registered = engine::OnReset([] { Session() = WarmupSession(); });

std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
  return text;
}

}  // namespace

bool SceneGraphicsStateWarmup::SkipWarmups() { return Session().skipWarmups; }
void SceneGraphicsStateWarmup::SetSkipWarmups(bool skip) { Session().skipWarmups = skip; }
// Leaves the skip flag as it is, unlike the engine reset above.
void SceneGraphicsStateWarmup::ResetSession() { Session().warmedThisSession.clear(); }

int SceneGraphicsStateWarmup::ClampQuality(int qualityIndex) {
  if (qualityIndex < 0) return 0;
  int last = static_cast<int>(QualitySettings::names().size()) - 1;
  // With three levels, index 9 becomes 2. An empty list makes last -1, and the outer max lifts the
  // result back to 0.
  return std::max(std::min(qualityIndex, last), 0);
}

std::string SceneGraphicsStateWarmup::QualityName(int qualityIndex) {
  const auto& names = QualitySettings::names();
  int level = ClampQuality(qualityIndex);
  // Only true when there are no quality levels at all, as the clamped index is then 0 with nothing
  // to read.
  if (level >= static_cast<int>(names.size())) return {};
  return WithoutBlanks(names[static_cast<size_t>(level)]);
}

std::string SceneGraphicsStateWarmup::GetFolder(const std::string& platform, const std::string& api,
                                                const std::string& qualityName) {
  // Platform "P", api "A" and quality "Very High" give "P_A/VeryHigh/". Recordings must be stored
  // under the same blank-free name to be found.
  return platform + "_" + api + "/" + WithoutBlanks(qualityName) + "/";
}

std::string SceneGraphicsStateWarmup::GetResourcePath(int qualityIndex, const std::string& sceneName) {
  return std::string(ResourcesFolder) +
         GetFolder(DeviceInfo::platformName(), DeviceInfo::graphicsDeviceType(), QualityName(qualityIndex)) + sceneName;
}

std::string SceneGraphicsStateWarmup::GetIncomingName(int qualityIndex, const std::string& sceneName) {
  return "GfxState_" + DeviceInfo::platformName() + "_" + DeviceInfo::graphicsDeviceType() + "_" +
         QualityName(qualityIndex) + "_" + sceneName;
}

bool SceneGraphicsStateWarmup::IsWarmed(int qualityIndex, const std::string& sceneName) {
  // The clamped key makes out-of-range indices share an entry: with three levels, 2 and 9 are the
  // same pair.
  return Session().warmedThisSession.contains({ClampQuality(qualityIndex), sceneName});
}

std::shared_ptr<const GraphicsStateCollection> SceneGraphicsStateWarmup::LoadPending(int qualityIndex,
                                                                                     const std::string& sceneName) {
  // Checked before loading, so a skipped or warmed pair costs no resource access.
  if (SkipWarmups() || IsWarmed(qualityIndex, sceneName)) return nullptr;
  return engine::Resources::Load<GraphicsStateCollection>(GetResourcePath(qualityIndex, sceneName));
}

engine::AsyncTask<bool> SceneGraphicsStateWarmup::WarmUpAsync(std::shared_ptr<const GraphicsStateCollection> collection,
                                                              int qualityIndex, std::string sceneName,
                                                              WarmUpProgress onProgress, engine::CancellationToken ct) {
  // Nothing to warm counts as success, but the pair is not marked.
  if (!collection) co_return true;
  bool result = false;
  try {
    if (!collection->qualityLevelName.empty()) {
      const auto& names = QualitySettings::names();
      // Compares the full name, blanks included, unlike the folder names. A name that is not in
      // the list leaves the current level in force.
      auto it = std::find(names.begin(), names.end(), collection->qualityLevelName);
      if (it != names.end()) {
        int level = static_cast<int>(it - names.begin());
        // The states were traced at that level; they only match while it is in force.
        if (level != QualitySettings::GetQualityLevel()) QualitySettings::SetQualityLevel(level, true);
      }
    }
    // Lets one frame pass before warming, whether or not the level was switched. The switched
    // level stays in force afterwards; nothing here restores the earlier one.
    co_await engine::Task::NextFrame();
    result = co_await GraphicsStateWarmup::WarmUpAsync(collection, std::move(onProgress), ct);
    // Marked only on success, so a cancelled or failed pair is still pending and can be tried
    // again. The key is the requested index, not the level recorded in the collection.
    if (result) Session().warmedThisSession.insert({ClampQuality(qualityIndex), sceneName});
  } catch (...) {
    // Exceptions stop here and reach the caller as false, so a failed warm-up does not break the
    // code awaiting it.
    engine::Debug::LogException(std::current_exception());
    result = false;
  }
  // Placed after the try block so that success, cancellation and failure all release the asset.
  // The caller must not go on using the collection it passed in.
  engine::Resources::UnloadAsset(collection);
  co_return result;
}

engine::AsyncTask<bool> SceneGraphicsStateWarmup::WarmUpSceneAsync(std::string sceneName, int qualityIndex,
                                                                   WarmUpProgress onProgress, engine::CancellationToken ct) {
  auto collection = LoadPending(qualityIndex, sceneName);
  if (!collection) co_return true;
  co_return co_await WarmUpAsync(std::move(collection), qualityIndex, std::move(sceneName), std::move(onProgress),
                                 std::move(ct));
}

bool SceneGraphicsStateWarmup::WillSimulate(int, const std::string&) { return false; }

// Ignores its arguments and never calls the progress callback, so a caller must not wait for
// progress.
engine::AsyncTask<bool> SceneGraphicsStateWarmup::SimulateAsync(int, std::string, WarmUpProgress, engine::CancellationToken) {
  co_return true;
}
