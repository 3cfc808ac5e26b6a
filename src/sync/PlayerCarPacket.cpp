/*
 * Registers the items of the car packet once, in the constructor: getters read `current` when
 * sending, setters fill `received` on arrival. The registration order follows the Bit enum, with
 * the body items last, so the two must change together.
 */
#include "sync/PlayerCarPacket.h"

#include "sync/BodySyncItems.h"
#include "sync/ByteSyncItem.h"
#include "sync/FloatSyncItem.h"

namespace {

template <typename Get, typename Set>
void AddUnitInput(SyncPacket& packet, Get get, Set set) {
  auto& item = packet.Add<FloatSyncItem>();
  item.Compress = true;
  item.Precision = PlayerCarPacket::FLOAT_PRECISION;
  item.GetCurrent = get;
  item.SetReceived = set;
}

}  // namespace

// The callbacks capture `this`, so a copied object would still read and write the original's
// states; that is why copying is deleted.
PlayerCarPacket::PlayerCarPacket(bool synchronizeVelocity, bool synchronizeAngularVelocity) {
  AddUnitInput(packet, [this] { return current.gas; }, [this](float v) { received.gas = ByteHelper::ByteFloat::FromFloat(v); });
  AddUnitInput(packet, [this] { return current.brake; },
               [this](float v) { received.brake = ByteHelper::ByteFloat::FromFloat(v); });
  // Maps -1..1 onto 0..1: a steer of -0.5 is sent as 0.25. The setter keeps the unit value, so
  // whoever reads received.steer must undo the mapping.
  AddUnitInput(packet, [this] { return current.steer * 0.5f + 0.5f; },
               [this](float v) { received.steer = ByteHelper::ByteFloat::FromFloat(v); });
  AddUnitInput(packet, [this] { return current.handbrake; },
               [this](float v) { received.handbrake = ByteHelper::ByteFloat::FromFloat(v); });

  auto& indicators = packet.Add<ByteSyncItem>();
  indicators.GetCurrent = [this] { return current.indicators; };
  indicators.SetReceived = [this](uint8_t v) { received.indicators = v; };
  auto& gear = packet.Add<ByteSyncItem>();
  gear.GetCurrent = [this] { return current.gear; };
  gear.SetReceived = [this](uint8_t v) { received.gear = v; };

  // Both ends must list these flags in the same order.
  boolInfos.push_back({[this] { return current.lowBeam; }, [this](bool v) { received.lowBeam = v; }});
  boolInfos.push_back({[this] { return current.highBeam; }, [this](bool v) { received.highBeam = v; }});
  boolInfos.push_back({[this] { return current.shifting; }, [this](bool v) { received.shifting = v; }});
  packet.Add<BoolPackSyncItem>(boolInfos);

  auto bits = BodySyncItems::Register(packet, current.body, received.body, synchronizeVelocity,
                                     synchronizeAngularVelocity);
  velocityBit_ = bits.velocity;
  angularVelocityBit_ = bits.angularVelocity;
}

bool PlayerCarPacket::Receive(ByteReader& reader) {
  auto mask = packet.Receive(reader);
  if (!mask) return false;
  // Stored only after a successful read, so a rejected packet leaves the previous mask standing.
  received.mask = *mask;
  return true;
}
