/*
 * Gives the hold button the car's horn flag to write.
 */
#include "race/LN_UIHorn.h"

#include "engine/vehicle/VehicleController.h"

bool& LN_UIHorn::Switch(engine::vehicle::VehicleController& car) { return car.horn; }
