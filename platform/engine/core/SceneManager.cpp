/*
 * Loads, unloads and activates scenes, keeping their records in the scene registry. Load requests
 * are checked and queued, then built by ProcessPendingLoads at the end of a frame; LoadSceneNow
 * skips the queue and builds on the spot. Both paths meet in Perform, which fixes the order of
 * teardown, building, hooks and events.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

StaticEvent<Scene, LoadSceneMode> SceneManager::sceneLoaded;
StaticEvent<Scene> SceneManager::sceneUnloaded;
StaticEvent<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

detail::SceneRegistry& Registry() { return detail::SceneRegistry::Get(); }

int IndexOf(const std::string& name) {
  auto& list = Registry().buildList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

// A name in the build list is not enough: a builder must be registered for it as well.
bool Known(int buildIndex) {
  auto& r = Registry();
  return buildIndex >= 0 && buildIndex < static_cast<int>(r.buildList.size()) &&
         r.builders.count(r.buildList[buildIndex]);
}

// Expects an index that Known has accepted, since the list and builder are used unchecked.
Scene Perform(int buildIndex, LoadSceneMode mode) {
  auto& r = Registry();
  auto& world = detail::World::Get();
  Scene previous{r.activeHandle()};
  if (mode == LoadSceneMode::Single) {
    // A copy, because Close erases from the registry's own list during the loop.
    auto loaded = r.loadedOrder();
    for (int handle : loaded) {
      world.DestroyScene(handle);
      r.Close(handle);
      // Raised after closing: handlers find the scene no longer loaded, but can still read its
      // name.
      SceneManager::sceneUnloaded.Raise(Scene{handle});
    }
  }
  const std::string& name = r.buildList[buildIndex];
  int handle = r.Open(name, buildIndex);
  Scene scene{handle};
  // Read after the unloading, so a single load that closed every scene finds 0 here.
  int keepActive = r.activeHandle();
  r.SetActive(handle);  // objects the builder makes belong to the new scene
  world.BeginBuild();
  detail::World::Guard("scene builder", [&] { r.builders[name](scene); });
  // Restored before EndBuild, so hooks released there run with the earlier scene active again.
  if (mode == LoadSceneMode::Additive && keepActive != 0) r.SetActive(keepActive);
  world.EndBuild();
  // An additive load that leaves the active scene as it was raises nothing here.
  if (Scene{r.activeHandle()} != previous) SceneManager::activeSceneChanged.Raise(previous, Scene{r.activeHandle()});
  // Comes before sceneLoaded, so its handlers already see the time since level load counted from
  // this scene.
  if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
  SceneManager::sceneLoaded.Raise(scene, mode);
  return scene;
}

// Checks the index at request time, so an error appears at the call and not at the end of the
// frame. A plain load is queued with a null operation, which tells ProcessPendingLoads to build it
// on its next pass.
std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool async) {
  if (!Known(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  std::shared_ptr<AsyncOperation> operation;
  if (async) operation = std::make_shared<AsyncOperation>();
  Registry().pending.push_back({buildIndex, mode, operation});
  return operation;
}

}  // namespace


void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Registry().builders[name] = std::move(builder);
}

void SceneManager::SetBuildList(std::vector<std::string> names) { Registry().buildList = std::move(names); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().buildList.size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
  auto& list = Registry().buildList;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  int index = IndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  Queue(index, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Queue(buildIndex, mode, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = IndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = Queue(buildIndex, mode, true);
  if (op) {
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    // The count is fixed at the request; later changes to the setting do not alter how many frames
    // this load waits.
    op->framesLeft_ = Registry().asyncLoadFrames;
  }
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  auto& r = Registry();
  auto op = std::make_shared<AsyncOperation>();
  // The kept scene counts as loaded, so it has to be refused by name of its handle.
  if (!r.IsLoaded(scene.handle) || scene.handle == r.keptHandle()) {
    Debug::LogError("Unloading an invalid scene.");
    return nullptr;
  }
  // Unloading happens within this call, so the operation is returned already done.
  detail::World::Get().DestroyScene(scene.handle);
  r.Close(scene.handle);
  sceneUnloaded.Raise(scene);
  op->progress_ = 1;
  op->done_ = true;
  return op;
}

Scene SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
  if (!Known(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list.");
    return {};
  }
  return Perform(buildIndex, mode);
}

void SceneManager::SetAsyncLoadFrames(int frames) { Registry().asyncLoadFrames = frames < 0 ? 0 : frames; }

Scene SceneManager::GetActiveScene() { return Scene{Registry().activeHandle()}; }

// Refuses unknown, unloaded and kept scenes. Choosing the scene that is already active succeeds
// without raising the event.
bool SceneManager::SetActiveScene(Scene scene) {
  auto& r = Registry();
  if (!r.IsLoaded(scene.handle) || scene.handle == r.keptHandle()) return false;
  Scene previous{r.activeHandle()};
  r.SetActive(scene.handle);
  if (previous != scene) activeSceneChanged.Raise(previous, scene);
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(Registry().loadedOrder().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& order = Registry().loadedOrder();
  return index >= 0 && index < static_cast<int>(order.size()) ? Scene{order[index]} : Scene{};
}

// When a scene is loaded more than once, the earliest loaded copy is returned.
Scene SceneManager::GetSceneByName(const std::string& name) {
  for (int handle : Registry().loadedOrder())
    if (Registry().Find(handle)->name == name) return Scene{handle};
  return {};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (int handle : Registry().loadedOrder())
    if (Registry().Find(handle)->buildIndex == buildIndex) return Scene{handle};
  return {};
}

void SceneManager::ProcessPendingLoads() {
  auto& r = Registry();
  // Taken out first, because builders and hooks run by Perform may queue more loads while this
  // list is being walked.
  auto pending = std::move(r.pending);
  r.pending.clear();
  std::vector<detail::SceneRegistry::PendingLoad> waiting;
  for (auto& load : pending) {
    auto op = load.operation;
    if (!op) {
      Perform(load.buildIndex, load.mode);
      continue;
    }
    // At least 1, as it divides below.
    int total = r.asyncLoadFrames > 0 ? r.asyncLoadFrames : 1;
    if (op->framesLeft_ > 0) --op->framesLeft_;
    // For a load of 2 frames, the first pass leaves 1 and shows 0.45; the second leaves 0, reaches
    // 0.9 and goes on to build.
    op->progress_ = 0.9f * (1.0f - static_cast<float>(op->framesLeft_) / static_cast<float>(total));
    // A load held back by its activation flag stays at 0.9 and is tried again each frame, without
    // blocking the loads queued behind it.
    if (op->framesLeft_ > 0 || !op->allowActivation_) {
      waiting.push_back(load);
      continue;
    }
    Perform(load.buildIndex, load.mode);
    op->progress_ = 1;
    op->done_ = true;
    op->completed.Raise(op.get());
  }
  // Loads queued by the hooks of a scene just built wait for the next frame.
  waiting.insert(waiting.end(), r.pending.begin(), r.pending.end());
  r.pending = std::move(waiting);
}

}  // namespace engine
