#pragma once

#include "sync/SyncItem.h"

/// A float, as a unit byte when compressed (values 0..1) or a full float.
class FloatSyncItem : public SyncItem<float> {
 public:
  bool Compress = false;

  bool ShouldSend(bool force) override;
  int WireSize() const override { return Compress ? 1 : 4; }

 protected:
  void Serialize(ByteWriter& writer, const float& value) override;
  float Deserialize(ByteReader& reader) override;
};
