#pragma once

#include <cstdint>
#include <optional>

#include "sync/BodyState.h"
#include "sync/SyncPacket.h"

/// The traffic car's item list over the car-state packet (up to 32 bytes).
class TrafficCarPacket {
 public:
  enum Bit { Position = 0, Rotation };

  TrafficCarPacket(bool synchronizeVelocity, bool synchronizeAngularVelocity);
  TrafficCarPacket(const TrafficCarPacket&) = delete;
  TrafficCarPacket& operator=(const TrafficCarPacket&) = delete;

  bool Send(ByteWriter& writer) { return packet.Send(writer); }
  /// Fills `received` and `receivedMask`; false (nothing changed) for a packet that does not hold what it announces.
  bool Receive(ByteReader& reader);

  std::optional<int> VelocityBit() const { return velocityBit_; }
  std::optional<int> AngularVelocityBit() const { return angularVelocityBit_; }

  BodyState current;
  BodyState received;
  uint16_t receivedMask = 0;
  SyncPacket packet;

 private:
  std::optional<int> velocityBit_, angularVelocityBit_;
};
