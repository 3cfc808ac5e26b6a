#pragma once

#include "engine/core/MonoBehaviour.h"

/// Keeps its object, and the overlays under it, across scene loads; one per process.
class DebugSingletone : public engine::MonoBehaviour {
 public:
  static DebugSingletone* Instance();

  void Awake() override;
  void OnDestroy() override;
};
