#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The scene's roadside camera: a driving camera parents itself here in the fixed view.
class VehicleFixedCamera : public MonoBehaviour {
 public:
  /// Found in the scene, or made on an object "VehicleFixedCamera" on first access.
  static VehicleFixedCamera* Instance();

  /// Whether it follows the player car from its spot.
  bool canTrackNow = false;
  /// Moves to a new spot; counted so a headless run can see it.
  void ChangePosition() { ++positionChanges; }
  int positionChanges = 0;
};

}  // namespace engine::vehicle
