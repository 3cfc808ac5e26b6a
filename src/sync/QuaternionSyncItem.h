#pragma once

#include "engine/math/Quaternion.h"
#include "sync/SyncItem.h"

/// A rotation; compressed as three half Euler angles in radians, else four floats. Precision is in degrees.
class QuaternionSyncItem : public SyncItem<engine::Quaternion> {
 public:
  bool Compress = false;

  /// The first send compares with an all-zero quaternion, which reads as 180 degrees away.
  QuaternionSyncItem() { lastSent = engine::Quaternion(0, 0, 0, 0); }

  bool ShouldSend(bool force) override;
  int WireSize() const override { return Compress ? 6 : 16; }

  /// Degrees between two rotations; 0 when their absolute dot product exceeds 0.999999.
  static float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

 protected:
  void Serialize(ByteWriter& writer, const engine::Quaternion& value) override;
  engine::Quaternion Deserialize(ByteReader& reader) override;

 private:
  // The dot product at which the angle reaches Precision, kept for the Precision it was made from.
  float thresholdFor_ = -1;
  float thresholdDot_ = 1;
};
