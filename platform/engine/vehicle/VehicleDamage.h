#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's damage model: dents and lamp breakage from contacts.
class VehicleDamage : public VehicleComponent {};

}  // namespace engine::vehicle
