#pragma once

#include "engine/core/Scene.h"

/// Whether a loaded scene is one the player drives in. The race scene builders mark their scene;
/// the reflection rigs and the lighting anchors read this one flag instead of build-index rules.
class DrivingScene {
 public:
  static void Mark(engine::Scene scene);
  /// The active scene is a driving scene.
  static bool IsActive();
};
