#pragma once

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's sounds (engine, wind, brakes); switched off with distance.
class VehicleAudio : public VehicleComponent {};

}  // namespace engine::vehicle
