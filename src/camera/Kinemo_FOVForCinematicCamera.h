#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::vehicle {
class VehicleCinematicCamera;
}

/// Gives the cinematic camera the field of view of the shot this sits in.
class Kinemo_FOVForCinematicCamera : public engine::MonoBehaviour {
 public:
  /// Degrees.
  float FOV = 30;
  engine::Ref<engine::vehicle::VehicleCinematicCamera> cinematicCamera;

  void Awake() override;
  void Update() override;
};
