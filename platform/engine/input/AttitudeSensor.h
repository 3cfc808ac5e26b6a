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
  /// A new sample; each one is stamped later than the one before.
  void SetAttitude(const Quaternion& value);
  /// Real time (seconds since start-up) of the last sample; 0 before the first.
  double lastUpdateTime() const { return lastUpdateTime_; }

 private:
  Quaternion attitude_ = Quaternion::identity();
  double lastUpdateTime_ = 0;
};

}  // namespace engine::input
