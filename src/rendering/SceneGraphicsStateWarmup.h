#pragma once

#include <memory>
#include <string>

#include "engine/tasks/AsyncTask.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/render/GraphicsStateCollection.h"
#include "rendering/GraphicsStateWarmup.h"

/// Finds the recorded pipeline states of a (quality level, scene) pair among the resources,
/// warms them, and remembers which pairs this run of the app has warmed.
class SceneGraphicsStateWarmup {
 public:
  static constexpr const char* ResourcesFolder = "GraphicsStateCollections/";
  static constexpr const char* AssetFolder = "Resources/GraphicsStateCollections/";
  static constexpr const char* IncomingFolder = "GraphicsStateCollectionsIncoming/";

  /// When set, nothing is loaded for warm-up (every warm-up succeeds at once).
  static bool SkipWarmups();
  static void SetSkipWarmups(bool skip);
  /// Forgets every warmed pair; run once when the game starts, before the first scene.
  static void ResetSession();
  /// 0 for a negative index, else at most the last quality level.
  static int ClampQuality(int qualityIndex);
  /// The clamped level's name with every blank removed.
  static std::string QualityName(int qualityIndex);
  static std::string GetFolder(const std::string& platform, const std::string& api, const std::string& qualityName);
  static std::string GetResourcePath(int qualityIndex, const std::string& sceneName);
  static std::string GetIncomingName(int qualityIndex, const std::string& sceneName);
  static bool IsWarmed(int qualityIndex, const std::string& sceneName);
  /// The pair's collection, or null when warm-ups are skipped, the pair is warmed or nothing was recorded.
  static std::shared_ptr<const engine::render::GraphicsStateCollection> LoadPending(int qualityIndex,
                                                                                    const std::string& sceneName);
  /// Switches to the collection's recorded level, warms it and marks the pair on success;
  /// unloads the collection whatever happens. False on cancellation or an exception (logged).
  static engine::AsyncTask<bool> WarmUpAsync(std::shared_ptr<const engine::render::GraphicsStateCollection> collection,
                                             int qualityIndex, std::string sceneName, WarmUpProgress onProgress,
                                             engine::CancellationToken ct);
  /// LoadPending, then WarmUpAsync; true at once when nothing is pending.
  static engine::AsyncTask<bool> WarmUpSceneAsync(std::string sceneName, int qualityIndex, WarmUpProgress onProgress,
                                                  engine::CancellationToken ct);
  /// No simulated warm-up exists: always false.
  static bool WillSimulate(int qualityIndex, const std::string& sceneName);
  /// Completes at once with true.
  static engine::AsyncTask<bool> SimulateAsync(int qualityIndex, std::string sceneName, WarmUpProgress onProgress,
                                               engine::CancellationToken ct);
};
