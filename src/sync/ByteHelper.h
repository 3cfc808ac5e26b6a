#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

/// Byte forms of the car-state packet.
class ByteHelper {
 public:
  /// A value in 0..1 as one byte (value x 255, halves to even).
  struct ByteFloat {
    uint8_t value = 0;

    /// Out-of-range values (and NaN, as 0) are clamped, so a tick's packet is never lost to one input.
    static ByteFloat FromFloat(float unit);
    float ToFloat() const { return value / 255.0f; }
  };

  /// Eight booleans in one byte, bit 0 the least significant.
  struct BytePack {
    uint8_t Byte = 0;

    bool Get(int bit) const { return (Byte >> bit & 1) != 0; }
    void Set(int bit, bool on);
    /// The eight values, bit 0 first, separated by blanks.
    std::string ToString() const;
    /// Logs "Wrong bits count" and gives none unless exactly eight bits are given.
    static std::optional<BytePack> FromBits(std::span<const bool> bits);
  };

  static uint8_t ToByteFloatValue(float unit) { return ByteFloat::FromFloat(unit).value; }
};
