/*
 * Decides when a vector has moved enough to be sent, and codes it as three halves or three floats;
 * Compress must match on both ends.
 */
#include "sync/Vector3SyncItem.h"

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

bool Vector3SyncItem::ShouldSend(bool force) {
  if (force) return true;
  // A move of (3, 0, 4) compares 5 with Precision, or 25 with IsSqrMagnitude; reaching the
  // threshold exactly also sends.
  engine::Vector3 d = GetCurrent() - lastSent;
  return (IsSqrMagnitude ? d.sqrMagnitude() : d.magnitude()) >= Precision;
}

void Vector3SyncItem::Serialize(ByteWriter& writer, const engine::Vector3& value) {
  if (Compress) {
    writer.WriteHalf(value.x);
    writer.WriteHalf(value.y);
    writer.WriteHalf(value.z);
  } else {
    writer.WriteFloat(value.x);
    writer.WriteFloat(value.y);
    writer.WriteFloat(value.z);
  }
}

engine::Vector3 Vector3SyncItem::Deserialize(ByteReader& reader) {
  engine::Vector3 v;
  if (Compress) {
    v.x = reader.ReadHalf();
    v.y = reader.ReadHalf();
    v.z = reader.ReadHalf();
  } else {
    v.x = reader.ReadFloat();
    v.y = reader.ReadFloat();
    v.z = reader.ReadFloat();
  }
  return v;
}
