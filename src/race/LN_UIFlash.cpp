/*
 * Hands the hold button a reference to the car's lightsFlash, so writes reach the car directly.
 */
#include "race/LN_UIFlash.h"

#include "engine/vehicle/VehicleController.h"

bool& LN_UIFlash::Switch(engine::vehicle::VehicleController& car) { return car.lightsFlash; }
