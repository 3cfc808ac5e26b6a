/*
 * Decodes values lowest byte first, with Take guarding each read before the position moves. The
 * span is borrowed, so its bytes must outlive the reading.
 */
#include "sync/ByteReader.h"

#include <bit>

#include "sync/HalfFloat.h"

void ByteReader::Reset(std::span<const uint8_t> bytes) {
  bytes_ = bytes;
  position_ = 0;
  failed_ = false;
}

// Checks without consuming. A failure sticks until Reset, so later reads yield zero even if bytes
// remain.
bool ByteReader::Take(std::size_t count) {
  if (failed_ || Remaining() < count) {
    failed_ = true;
    return false;
  }
  return true;
}

uint8_t ByteReader::ReadByte() {
  if (!Take(1)) return 0;
  return bytes_[position_++];
}

uint16_t ByteReader::ReadUInt16() {
  if (!Take(2)) return 0;
  // Bytes 0x34, 0x12 give 0x1234.
  uint16_t value = static_cast<uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
  position_ += 2;
  return value;
}

float ByteReader::ReadFloat() {
  if (!Take(4)) return 0;
  const uint8_t* p = bytes_.data() + position_;
  uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
                  static_cast<uint32_t>(p[3]) << 24;
  position_ += 4;
  return std::bit_cast<float>(bits);
}

float ByteReader::ReadHalf() {
  // Take moves nothing, so ReadUInt16 can check the same two bytes again.
  if (!Take(2)) return 0;
  return HalfFloat::ToFloat(ReadUInt16());
}
