#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace engine::vehicle {

/// The scene's cinematic camera: a driving camera parents itself under `pivot` in the cinematic view.
class VehicleCinematicCamera : public MonoBehaviour {
 public:
  /// Found in the scene, or made on an object "VehicleCinematicCamera" on first access.
  static VehicleCinematicCamera* Instance();

  Ref<Transform> pivot;
  /// The field of view of the current shot, degrees.
  float targetFOV = 30;

  /// Makes the child "Pivot" when the scene gave none.
  void Awake() override;
};

}  // namespace engine::vehicle
