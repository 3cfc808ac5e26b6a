/*
 * Groups references to two optional parts of a car; either may be empty, so check before use.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleComponent.h"
#include "engine/vehicle/VehicleNos.h"
#include "engine/vehicle/VehicleWheelBlur.h"

namespace engine::vehicle {

/// The car's optional add-ons.
class VehicleAddons : public VehicleComponent {
 public:
  Ref<VehicleNos> nos;
  Ref<VehicleWheelBlur> wheelBlur;
};

}  // namespace engine::vehicle
