#pragma once

#include <cstdint>

#include "sync/SyncItem.h"

/// One byte, sent on any change (Precision is not consulted).
class ByteSyncItem : public SyncItem<uint8_t> {
 public:
  bool ShouldSend(bool force) override { return force || GetCurrent() != lastSent; }
  int WireSize() const override { return 1; }

 protected:
  void Serialize(ByteWriter& writer, const uint8_t& value) override;
  uint8_t Deserialize(ByteReader& reader) override;
};
