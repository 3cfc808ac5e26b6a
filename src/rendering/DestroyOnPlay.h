#pragma once

#include "engine/core/MonoBehaviour.h"

/// A scene-building helper that must not exist in the running game.
class DestroyOnPlay : public engine::MonoBehaviour {
 public:
  void Awake() override;
};
