/*
 * Splits wider values by shifting, so the byte order is the one ByteReader expects on any machine.
 */
#include "sync/ByteWriter.h"

#include <bit>

#include "sync/HalfFloat.h"

void ByteWriter::WriteUInt16(uint16_t value) {
  // 0x1234 is stored as 0x34, 0x12.
  buffer_->push_back(static_cast<uint8_t>(value));
  buffer_->push_back(static_cast<uint8_t>(value >> 8));
}

// Copies the bit pattern, so NaN and infinity are written too.
void ByteWriter::WriteFloat(float value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
                      static_cast<uint8_t>(bits >> 24)};
  buffer_->insert(buffer_->end(), bytes, bytes + 4);
}

void ByteWriter::WriteHalf(float value) { WriteUInt16(HalfFloat::FromFloat(value)); }
