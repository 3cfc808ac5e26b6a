/*
 * Packs a borrowed list of bools into one byte, using each entry's last written value to detect
 * changes.
 */
#include "sync/BoolPackSyncItem.h"

#include <cstddef>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

bool BoolPackSyncItem::ShouldSend(bool force) {
  if (force) return true;
  for (const BoolInfo& info : *boolInfos) {
    if (info.get() != info.last) return true;
  }
  return false;
}

void BoolPackSyncItem::Write(ByteWriter& writer) {
  uint8_t bits = 0;
  for (std::size_t i = 0; i < boolInfos->size() && i < 8; ++i) {
    BoolInfo& info = (*boolInfos)[i];
    // Stored here and not in ShouldSend, so a change stays pending until it is written.
    info.last = info.get();
    // Entries true, false, true give 1 | 4 = 5.
    if (info.last) bits = static_cast<uint8_t>(bits | 1u << i);
  }
  writer.WriteByte(bits);
}

void BoolPackSyncItem::Read(ByteReader& reader) {
  uint8_t bits = reader.ReadByte();
  for (std::size_t i = 0; i < boolInfos->size() && i < 8; ++i) {
    if ((*boolInfos)[i].set) (*boolInfos)[i].set((bits >> i & 1) != 0);
  }
}
