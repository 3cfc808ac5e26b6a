/*
 * Adds a body's items to a car packet and binds each to a field of the caller's current and
 * received states. Optional items are found again by their index in the packet, so both ends must
 * register with the same two switches.
 */
#include "sync/BodySyncItems.h"

#include "sync/QuaternionSyncItem.h"
#include "sync/SyncPacket.h"
#include "sync/Vector3SyncItem.h"

namespace {

void AddVector(SyncPacket& packet, bool compress, float precision, const engine::Vector3& current,
               engine::Vector3& received) {
  auto& item = packet.Add<Vector3SyncItem>();
  item.Compress = compress;
  item.IsSqrMagnitude = true;
  // Squared lengths are compared, so the threshold is squared too.
  item.Precision = precision * precision;
  // Bound by reference, so each call reads the value the body has then.
  item.GetCurrent = [&current] { return current; };
  item.SetReceived = [&received](const engine::Vector3& v) { received = v; };
}

}  // namespace

BodySyncItems::Bits BodySyncItems::Register(SyncPacket& packet, const BodyState& current, BodyState& received,
                                            bool synchronizeVelocity, bool synchronizeAngularVelocity) {
  AddVector(packet, false, POSITION_PRECISION, current.position, received.position);

  auto& rotation = packet.Add<QuaternionSyncItem>();
  rotation.Compress = COMPRESS_ROTATION;
  rotation.Precision = ANGLE_PRECISION;
  rotation.GetCurrent = [&current] { return current.rotation; };
  rotation.SetReceived = [&received](const engine::Quaternion& q) { received.rotation = q; };

  // A part that is switched off keeps an empty bit, which callers must test before use.
  Bits bits;
  if (synchronizeVelocity) {
    // The count before adding is the new item's index. In a packet that started empty, velocity
    // gets 2 and angular velocity 3; without velocity, angular velocity gets 2.
    bits.velocity = static_cast<int>(packet.syncItems.size());
    AddVector(packet, COMPRESS_VELOCITY, VELOCITY_PRECISION, current.velocity, received.velocity);
  }
  if (synchronizeAngularVelocity) {
    bits.angularVelocity = static_cast<int>(packet.syncItems.size());
    AddVector(packet, COMPRESS_ANGULAR_VELOCITY, ANGULAR_VELOCITY_PRECISION, current.angularVelocity,
              received.angularVelocity);
  }
  return bits;
}
