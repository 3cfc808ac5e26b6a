#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// A car's engine sound; `interior` is the setting heard from inside the car.
class VehicleEngineSound : public MonoBehaviour {
 public:
  bool interior = false;
};

}  // namespace engine::vehicle
