/*
 * Moves the byte unchanged between the sync item and the packet's bytes.
 */
#include "sync/ByteSyncItem.h"

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

void ByteSyncItem::Serialize(ByteWriter& writer, const uint8_t& value) { writer.WriteByte(value); }

uint8_t ByteSyncItem::Deserialize(ByteReader& reader) { return reader.ReadByte(); }
