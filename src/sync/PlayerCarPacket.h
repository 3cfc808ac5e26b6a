#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sync/BodyState.h"
#include "sync/BoolPackSyncItem.h"
#include "sync/ByteHelper.h"
#include "sync/SyncPacket.h"

/// What the owner's car shows this tick, read once before the packet is written.
struct CarSyncState {
  float gas = 0, brake = 0;
  /// -1..1; sent as s x 0.5 + 0.5.
  float steer = 0;
  float handbrake = 0;
  uint8_t indicators = 0;
  /// Packed gear: gear << 2 | gearbox state.
  uint8_t gear = 3;
  bool lowBeam = false, highBeam = false, shifting = false;
  BodyState body;
};

/// What a copy last read; `mask` says which items the last packet carried.
struct ReceivedCarState {
  ByteHelper::ByteFloat gas, brake;
  /// The sent unit value s x 0.5 + 0.5.
  ByteHelper::ByteFloat steer;
  ByteHelper::ByteFloat handbrake;
  uint8_t indicators = 0;
  uint8_t gear = 0;
  bool lowBeam = false, highBeam = false, shifting = false;
  BodyState body;
  uint16_t mask = 0;
};

/// The player car's item list over the car-state packet (up to 39 bytes).
class PlayerCarPacket {
 public:
  enum Bit { Gas = 0, Brake, Steer, Handbrake, IndicatorsBit, GearBit, Lights, Position, Rotation };
  static constexpr float FLOAT_PRECISION = 0.01f;

  PlayerCarPacket(bool synchronizeVelocity, bool synchronizeAngularVelocity);
  PlayerCarPacket(const PlayerCarPacket&) = delete;
  PlayerCarPacket& operator=(const PlayerCarPacket&) = delete;

  bool Send(ByteWriter& writer) { return packet.Send(writer); }
  /// Fills `received`; false (and nothing changed) for a packet that does not hold what it announces.
  bool Receive(ByteReader& reader);

  /// The bits of the velocity items; none when not registered.
  std::optional<int> VelocityBit() const { return velocityBit_; }
  std::optional<int> AngularVelocityBit() const { return angularVelocityBit_; }

  CarSyncState current;
  ReceivedCarState received;
  SyncPacket packet;
  std::vector<BoolInfo> boolInfos;

 private:
  std::optional<int> velocityBit_, angularVelocityBit_;
};
