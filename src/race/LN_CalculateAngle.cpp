/*
 * Compares the headings of two rotations on the ground plane, leaving out pitch and roll, and
 * scales the difference by the steering value.
 */
#include "race/LN_CalculateAngle.h"

#include <cmath>

namespace {
float Yaw(const engine::Quaternion& q) {
  engine::Vector3 f = q * engine::Vector3::forward();
  return std::atan2(f.x, f.z) * 57.29578f;
}
}  // namespace

float LN_CalculateAngle::CalculateAngle(const engine::Quaternion& a, const engine::Quaternion& b, float steer) {
  // Yaws of 170 and -170 differ by -340, which wraps to 20; with steer 2 the result is 10.
  float angle = Yaw(b) - Yaw(a);
  while (angle > 180) angle -= 360;
  while (angle <= -180) angle += 360;
  return angle / steer;
}
