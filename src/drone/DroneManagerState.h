#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Corvane::Drone {

/// The HUD buttons' way in and out of drone mode.
class DroneManagerState : public engine::MonoBehaviour {
 public:
  /// Starts the drone where the main camera is (the origin, unturned, without one).
  void Enable();
  void Disable();
};

}  // namespace Corvane::Drone
