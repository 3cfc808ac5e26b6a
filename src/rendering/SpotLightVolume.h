#pragma once

#include "engine/core/MonoBehaviour.h"

/// A volumetric spot light of a race scene: shown only while volumetric lights are on.
class SpotLightVolume : public engine::MonoBehaviour {
 public:
  /// Whether volumetric lights show; on unless a race turned them off. A volume reads it at start.
  static bool LightsOn();
  /// Set by the race controller for its scene.
  static void SetLightsOn(bool on);

  void Start() override;
};
