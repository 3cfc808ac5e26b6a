/*
 * Holds the particle multiplier shared by all cars and restores it on a statics reset.
 */
#include "engine/vehicle/VehicleParticles.h"

#include "engine/core/Reset.h"

namespace engine::vehicle {

float VehicleParticles::amountMultiplier = 1.0f;

namespace {
const bool registered = OnReset([] { VehicleParticles::amountMultiplier = 1.0f; });
}

}  // namespace engine::vehicle
