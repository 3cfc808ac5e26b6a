#include "engine/input/AttitudeSensor.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

AttitudeSensor::AttitudeSensor() : InputDevice("AttitudeSensor") { SetEnabled(false); }

void AttitudeSensor::SetAttitude(const Quaternion& value) {
  attitude_ = value;
  // Two samples in one frame still read as two updates.
  lastUpdateTime_ = std::max(Time::realtimeSinceStartupAsDouble(), lastUpdateTime_ + 1e-6);
}

AttitudeSensor* AttitudeSensor::current() { return InputSystem::Current<AttitudeSensor>(); }

}  // namespace engine::input
