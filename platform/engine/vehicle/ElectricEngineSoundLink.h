#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::vehicle {

/// The electric engine-sound package's link between a car's controller and its sound.
class ElectricEngineSoundLink : public MonoBehaviour {};

}  // namespace engine::vehicle
