#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's nitrous add-on.
class VehicleNos : public VehicleComponent {};

}  // namespace engine::vehicle
