/*
 * Sends a float once it has moved by at least Precision, as one byte or in full depending on
 * Compress, which both ends must set alike.
 */
#include "sync/FloatSyncItem.h"

#include <cmath>

#include "sync/ByteHelper.h"
#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

bool FloatSyncItem::ShouldSend(bool force) { return force || Precision <= std::fabs(GetCurrent() - lastSent); }

void FloatSyncItem::Serialize(ByteWriter& writer, const float& value) {
  if (Compress) {
    writer.WriteByte(ByteHelper::ToByteFloatValue(value));
  } else {
    writer.WriteFloat(value);
  }
}

float FloatSyncItem::Deserialize(ByteReader& reader) {
  // Maps 0..255 back to 0..1, so 51 reads as 0.2.
  if (Compress) return reader.ReadByte() / 255.0f;
  return reader.ReadFloat();
}
