#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The add-on that blurs the wheels at speed.
class VehicleWheelBlur : public VehicleComponent {};

}  // namespace engine::vehicle
