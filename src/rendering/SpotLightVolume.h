#pragma once

#include "engine/core/MonoBehaviour.h"

/// A volumetric spot light of a race scene: shown only when the race controller wants them.
class SpotLightVolume : public engine::MonoBehaviour {
 public:
  void Start() override;
};
