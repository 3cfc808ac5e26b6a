#pragma once

#include "engine/math/Quaternion.h"

class LN_CalculateAngle {
 public:
  /// The yaw from a's forward to b's forward, wrapped into (-180, 180], over steer.
  static float CalculateAngle(const engine::Quaternion& a, const engine::Quaternion& b, float steer);
};
