#pragma once

#include "engine/math/Vector3.h"
#include "sync/SyncItem.h"

/// Three floats, as halves when compressed. With IsSqrMagnitude, Precision holds a squared length.
class Vector3SyncItem : public SyncItem<engine::Vector3> {
 public:
  bool Compress = false;
  bool IsSqrMagnitude = false;

  bool ShouldSend(bool force) override;
  int WireSize() const override { return Compress ? 6 : 12; }

 protected:
  void Serialize(ByteWriter& writer, const engine::Vector3& value) override;
  engine::Vector3 Deserialize(ByteReader& reader) override;
};
