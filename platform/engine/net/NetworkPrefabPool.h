#pragma once

#include <string_view>

#include "engine/core/Prefab.h"

namespace engine::net {

/// The prefabs networked instantiation builds, by name; every client of the process shares them.
class NetworkPrefabPool {
 public:
  /// Adds or replaces the prefab under its name.
  static void Add(Prefab prefab);
  /// The prefab of that name, or null.
  static const Prefab* Find(std::string_view name);
};

}  // namespace engine::net
