/*
 * Holds one process-wide map of prefabs by name, which the OnReset callback empties, so pointers
 * from Find do not outlive a reset.
 */
#include "engine/net/NetworkPrefabPool.h"

#include <map>
#include <string>

#include "engine/core/Reset.h"

namespace engine::net {
namespace {

std::map<std::string, Prefab, std::less<>>& Pool() {
  static std::map<std::string, Prefab, std::less<>> pool;
  return pool;
}

const bool registered = OnReset([] { Pool().clear(); });

}  // namespace

void NetworkPrefabPool::Add(Prefab prefab) {
  // Copied first, since the next line moves prefab away.
  std::string name = prefab.name;
  Pool()[name] = std::move(prefab);
}

const Prefab* NetworkPrefabPool::Find(std::string_view name) {
  auto it = Pool().find(name);
  return it == Pool().end() ? nullptr : &it->second;
}

}  // namespace engine::net
