#pragma once

#include "engine/core/Scene.h"

/// The start of the game, shared by the program and the tests: scenes and load hooks
/// registered, the before-first-scene hooks, the start scene, the after-first-scene hooks.
class GameBoot {
 public:
  /// Registers the start-up's load-time hooks (idempotent).
  static void RegisterLoadHooks();
  /// Boots the game and returns the start scene. The data folder must be set before.
  static engine::Scene Boot();
};
