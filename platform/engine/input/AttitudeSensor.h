#pragma once

#include "engine/input/InputDevice.h"
#include "engine/math/Quaternion.h"

namespace engine::input {

/// The device's orientation in space. Starts switched off.
class AttitudeSensor : public InputDevice {
 public:
  AttitudeSensor();
  /// The last one added to the input system, or null.
  static AttitudeSensor* current();

  Quaternion attitude() const { return enabled() ? attitude_ : Quaternion::identity(); }
  void SetAttitude(const Quaternion& value) { attitude_ = value; }

 private:
  Quaternion attitude_ = Quaternion::identity();
};

}  // namespace engine::input
