#include "engine/input/AttitudeSensor.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

AttitudeSensor::AttitudeSensor() : InputDevice("AttitudeSensor") { SetEnabled(false); }

AttitudeSensor* AttitudeSensor::current() { return InputSystem::Current<AttitudeSensor>(); }

}  // namespace engine::input
