#include "sync/QuaternionSyncItem.h"

#include <algorithm>
#include <cmath>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 0.017453292f;

float WireAngle(float degrees) {
  // Angles just below zero or just below a full turn stay near zero, so both ends agree.
  float d = degrees * kDeg2Rad * kRad2Deg;
  if (d < -0.0057295780f) {
    d += 360.0f;
  } else if (d > 359.99426f) {
    d -= 360.0f;
  }
  // Adding zero turns -0 into +0: a level car sends zero halves, not sign bits.
  return d * kDeg2Rad + 0.0f;
}

}  // namespace

float QuaternionSyncItem::AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
  if (dot > 0.999999f) return 0.0f;
  return 2.0f * std::acos(dot) * kRad2Deg;
}

bool QuaternionSyncItem::ShouldSend(bool force) {
  if (force) return true;
  float dot = std::min(std::fabs(engine::Quaternion::Dot(GetCurrent(), lastSent)), 1.0f);
  // Clearly past or clearly short of the threshold's dot product: no arc cosine needed. Near it
  // the angle is computed as it always was, so the decision is the same to the last bit.
  if (thresholdFor_ != Precision) {
    thresholdFor_ = Precision;
    thresholdDot_ = std::cos(Precision / (2.0f * kRad2Deg));
  }
  if (dot < thresholdDot_ - 1e-5f) return true;
  if (dot > thresholdDot_ + 1e-5f && Precision > 0) return false;
  return AngleBetween(GetCurrent(), lastSent) >= Precision;
}

void QuaternionSyncItem::Serialize(ByteWriter& writer, const engine::Quaternion& value) {
  if (Compress) {
    engine::Vector3 e = value.eulerAngles();
    writer.WriteHalf(WireAngle(e.x));
    writer.WriteHalf(WireAngle(e.y));
    writer.WriteHalf(WireAngle(e.z));
  } else {
    writer.WriteFloat(value.x);
    writer.WriteFloat(value.y);
    writer.WriteFloat(value.z);
    writer.WriteFloat(value.w);
  }
}

engine::Quaternion QuaternionSyncItem::Deserialize(ByteReader& reader) {
  if (Compress) {
    float x = reader.ReadHalf() * kRad2Deg * kDeg2Rad;
    float y = reader.ReadHalf() * kRad2Deg * kDeg2Rad;
    float z = reader.ReadHalf() * kRad2Deg * kDeg2Rad;
    return engine::Quaternion::Euler(x * kRad2Deg, y * kRad2Deg, z * kRad2Deg);
  }
  engine::Quaternion q;
  q.x = reader.ReadFloat();
  q.y = reader.ReadFloat();
  q.z = reader.ReadFloat();
  q.w = reader.ReadFloat();
  return q;
}
