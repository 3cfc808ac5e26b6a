#pragma once

#include <cstdint>
#include <span>

/// Reads little-endian values from peer bytes. Reading past the end yields zeros and marks the
/// reader failed, so a caller checks once after a whole record instead of after every value.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  /// Starts over on new bytes, clearing the failure.
  void Reset(std::span<const uint8_t> bytes);

  uint8_t ReadByte();
  /// Any non-zero byte reads as true.
  bool ReadBool() { return ReadByte() != 0; }
  uint16_t ReadUInt16();
  float ReadFloat();
  float ReadHalf();

  /// True once a read ran past the end.
  bool Failed() const { return failed_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  std::size_t Position() const { return position_; }

 private:
  bool Take(std::size_t count);

  std::span<const uint8_t> bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};
