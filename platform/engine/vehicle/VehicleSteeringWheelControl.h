#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The on-screen steering wheel: `input` is its turn, -1 (full left) .. 1 (full right).
class VehicleSteeringWheelControl : public MonoBehaviour {
 public:
  float input = 0;
};

}  // namespace engine::vehicle
