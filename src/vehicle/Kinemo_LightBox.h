#pragma once

#include "engine/vehicle/VehicleComponent.h"

/// Marks the object that holds a car's lamps.
class Kinemo_LightBox : public engine::vehicle::VehicleComponent {};
