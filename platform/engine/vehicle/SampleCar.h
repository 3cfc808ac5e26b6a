#pragma once

#include "engine/core/Prefab.h"

namespace engine::vehicle {

/// The package's demo car: a rear-driven 1350 kg saloon, 4.4 m long, wheelbase 2.6 m, on
/// layer 8, resting on a road at y = 0 when placed at y = 0.
class SampleCar {
 public:
  static Prefab Template();
};

}  // namespace engine::vehicle
