#pragma once

#include "engine/input/InputDevice.h"
#include "engine/math/Vector3.h"

namespace engine::input {

/// The device's acceleration in g, on axes "acceleration/x", "/y" and "/z". Starts switched off.
class Accelerometer : public InputDevice {
 public:
  Accelerometer();
  /// The last one added to the input system, or null.
  static Accelerometer* current();

  Vector3 acceleration() const;
  void SetAcceleration(const Vector3& value);
};

}  // namespace engine::input
