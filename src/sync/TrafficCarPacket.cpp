/*
 * Registers the car's body items on the shared packet, keeps the mask bits given to the velocity
 * items, and stores a mask only after a successful read.
 */
#include "sync/TrafficCarPacket.h"

#include "sync/BodySyncItems.h"

TrafficCarPacket::TrafficCarPacket(bool synchronizeVelocity, bool synchronizeAngularVelocity) {
  auto bits = BodySyncItems::Register(packet, current, received, synchronizeVelocity, synchronizeAngularVelocity);
  velocityBit_ = bits.velocity;
  angularVelocityBit_ = bits.angularVelocity;
}

bool TrafficCarPacket::Receive(ByteReader& reader) {
  auto mask = packet.Receive(reader);
  if (!mask) return false;
  receivedMask = *mask;
  return true;
}
