/*
 * Keeps the records behind scene handles: which scenes exist, which are loaded, and which is
 * active. Handles come from a counter and closed scenes keep their entries, so an old handle never
 * refers to a newer scene until Reset starts the numbering again.
 */
#include "engine/core/SceneRegistry.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace engine::detail {
namespace {
const bool registered = OnReset([] { SceneRegistry::Get().Reset(); });
}

SceneRegistry& SceneRegistry::Get() {
  static SceneRegistry registry;
  return registry;
}

SceneRegistry::SceneRegistry() { Reset(); }

void SceneRegistry::Reset() {
  entries_.clear();
  loadedOrder_.clear();
  builders.clear();
  buildList.clear();
  pending.clear();
  asyncLoadFrames = 2;
  nextHandle_ = 1;
  kept_ = nextHandle_++;
  // Entered directly and not through Open, which keeps it out of the load order, so a single load
  // does not close it. It takes handle 1 and the untitled scene takes 2.
  entries_[kept_] = Entry{"DontDestroyOnLoad", -1, true};
  // Objects made before any scene loads (tests, boot) live in an untitled scene.
  active_ = Open("Untitled", -1);
}

bool SceneRegistry::IsLoaded(int handle) const {
  auto* entry = Find(handle);
  return entry && entry->loaded;
}

const SceneRegistry::Entry* SceneRegistry::Find(int handle) const {
  auto it = entries_.find(handle);
  return it == entries_.end() ? nullptr : &it->second;
}

int SceneRegistry::Open(const std::string& name, int buildIndex) {
  int handle = nextHandle_++;
  entries_[handle] = Entry{name, buildIndex, true};
  loadedOrder_.push_back(handle);
  return handle;
}

void SceneRegistry::Close(int handle) {
  auto it = entries_.find(handle);
  if (it != entries_.end()) it->second.loaded = false;
  std::erase(loadedOrder_, handle);
  // Falls back to the earliest scene still loaded: with 2, 3 and 4 loaded and 3 active, closing 3
  // activates 2. With none left it becomes 0, no scene.
  if (active_ == handle) active_ = loadedOrder_.empty() ? 0 : loadedOrder_.front();
}

}  // namespace engine::detail
