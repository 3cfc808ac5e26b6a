#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load. The engine holds it until the load completes.
class AsyncOperation {
 public:
  /// 0 to 0.9 while loading, 0.9 while activation is held back, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  /// Raised once when the load is done (the scene-loaded event has already run).
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  int framesLeft_ = 0;
  int buildIndex_ = -1;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

/// Scene builders by name, the build list, and loading.
class SceneManager {
 public:
  using Builder = std::function<void(Scene scene)>;

  /// Registers how a scene is built; the builder creates its objects (hooks run after it returns).
  static void RegisterScene(const std::string& name, Builder builder);
  /// Sets the build list: index i is the i-th name.
  static void SetBuildList(std::vector<std::string> names);
  static int sceneCountInBuildSettings();
  static std::string GetSceneNameByBuildIndex(int index);

  /// Loads at the end of this frame. An unknown name or index logs an error and does nothing.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads over a few frames (see SetAsyncLoadFrames); null for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  /// Builds a scene at once, outside the frame (boot and tests).
  static Scene LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Frames an asynchronous load takes before it can activate (default 2).
  static void SetAsyncLoadFrames(int frames);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(const std::string& name);
  static Scene GetSceneByBuildIndex(int buildIndex);

  /// Called by the player loop at the end of every frame.
  static void ProcessPendingLoads();

  static StaticEvent<Scene, LoadSceneMode> sceneLoaded;
  static StaticEvent<Scene> sceneUnloaded;
  static StaticEvent<Scene, Scene> activeSceneChanged;
};

}  // namespace engine
