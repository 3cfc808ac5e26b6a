#include "sync/SyncPacket.h"

#include <cstddef>

#include "sync/ByteReader.h"
#include "sync/ByteWriter.h"

namespace {

std::size_t ItemCount(const std::vector<std::unique_ptr<ISyncItem>>& items) {
  return items.size() < 16 ? items.size() : 16;
}

}  // namespace

bool SyncPacket::Send(ByteWriter& writer) {
  if (++forceSendCounter >= FORCE_SEND_INTERVAL) {
    forceSendCounter = 0;
    forceSendValues = true;
  }
  std::size_t count = ItemCount(syncItems);
  uint16_t mask = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (syncItems[i]->ShouldSend(forceSendValues)) mask = static_cast<uint16_t>(mask | 1u << i);
  }
  // An unchanged car sends nothing; a pending full send waits for the next tick.
  if (mask == 0) return false;
  writer.WriteUInt16(mask);
  for (std::size_t i = 0; i < count; ++i) {
    if (mask >> i & 1) syncItems[i]->Write(writer);
  }
  forceSendValues = false;
  return true;
}

std::optional<uint16_t> SyncPacket::Receive(ByteReader& reader) {
  uint16_t mask = reader.ReadUInt16();
  if (reader.Failed()) return std::nullopt;
  std::size_t count = ItemCount(syncItems);
  mask = static_cast<uint16_t>(mask & ((1u << count) - 1));
  // Items have fixed sizes: check the whole packet first, so nothing is half-applied.
  std::size_t needed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (mask >> i & 1) needed += static_cast<std::size_t>(syncItems[i]->WireSize());
  }
  if (reader.Remaining() < needed) return std::nullopt;
  for (std::size_t i = 0; i < count; ++i) {
    if (mask >> i & 1) syncItems[i]->Read(reader);
  }
  return mask;
}
