#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine::detail {

/// The loaded scenes, the build list and queued loads. Internal to the engine stand-in.
class SceneRegistry {
 public:
  struct Entry {
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
  };

  static SceneRegistry& Get();

  int activeHandle() const { return active_; }
  void SetActive(int handle) { active_ = handle; }
  int keptHandle() const { return kept_; }
  bool IsLoaded(int handle) const;
  const Entry* Find(int handle) const;
  /// Handles of loaded scenes in load order, the kept scene excluded.
  const std::vector<int>& loadedOrder() const { return loadedOrder_; }

  int Open(const std::string& name, int buildIndex);
  void Close(int handle);

  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::string> buildList;
  struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;  // null for a plain load
  };
  std::vector<PendingLoad> pending;
  int asyncLoadFrames = 2;

  void Reset();

 private:
  SceneRegistry();
  std::map<int, Entry> entries_;
  std::vector<int> loadedOrder_;
  int nextHandle_ = 1;
  int active_ = 0;
  int kept_ = 0;
};

}  // namespace engine::detail
