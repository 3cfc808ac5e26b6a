#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The wheel view's mount on a car: a driving camera parents itself here.
class VehicleWheelCamera : public MonoBehaviour {};

}  // namespace engine::vehicle
