#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Appends little-endian values to a byte buffer that the caller keeps, so a reused buffer stops
/// allocating once it has held its largest packet.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& buffer) : buffer_(&buffer) {}

  /// Empties the buffer, keeping its capacity.
  void Clear() { buffer_->clear(); }
  void WriteByte(uint8_t value) { buffer_->push_back(value); }
  void WriteBool(bool value) { buffer_->push_back(value ? 1 : 0); }
  void WriteUInt16(uint16_t value);
  void WriteFloat(float value);
  /// The value as a truncated binary16 (HalfFloat).
  void WriteHalf(float value);

  std::size_t Size() const { return buffer_->size(); }
  std::span<const uint8_t> Bytes() const { return *buffer_; }

 private:
  std::vector<uint8_t>* buffer_;
};
