#pragma once

#include <vector>

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// Top speed per forward gear, km/h; headless it only holds the table.
class VehicleSpeedLimiter : public VehicleComponent {
 public:
  std::vector<float> limitSpeedAtGear;
};

}  // namespace engine::vehicle
