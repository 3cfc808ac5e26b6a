/*
 * Converts between the bit patterns of singles and halves. Narrowing adds a shifted mantissa to a
 * base, both looked up by the single's top nine bits in tables built at compile time; widening
 * rebuilds the bits by cases.
 */
#include "sync/HalfFloat.h"

#include <array>
#include <bit>

namespace {

// Base value and mantissa shift per sign-and-exponent of the single (9 bits).
struct HalfTables {
  std::array<uint16_t, 512> base{};
  std::array<uint8_t, 512> shift{};
};

constexpr HalfTables MakeTables() {
  HalfTables t;
  for (int i = 0; i < 256; ++i) {
    int e = i - 127;
    uint16_t base = 0;
    uint8_t shift = 24;
    if (e < -24) {
      base = 0;
      shift = 24;
    } else if (e < -14) {
      // The single's implicit leading one becomes an explicit mantissa bit here: e = -15 gives
      // base 0x0200 and shift 14.
      base = static_cast<uint16_t>(0x0400 >> (-e - 14));
      shift = static_cast<uint8_t>(-e - 1);
    } else if (e <= 15) {
      base = static_cast<uint16_t>((e + 15) << 10);
      shift = 13;
    } else if (e < 128) {
      base = 0x7C00;
      shift = 24;
    } else {
      // Infinity and NaN keep the top mantissa bits; a NaN without any there reads as infinity.
      base = 0x7C00;
      shift = 13;
    }
    t.base[i] = base;
    t.base[i | 0x100] = static_cast<uint16_t>(base | 0x8000);
    t.shift[i] = shift;
    t.shift[i | 0x100] = shift;
  }
  return t;
}

constexpr HalfTables kTables = MakeTables();

}  // namespace

uint16_t HalfFloat::FromFloat(float value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  uint32_t index = bits >> 23;
  // Shift 24 clears the whole 23-bit mantissa, so tiny inputs end as signed zero and oversized
  // ones as signed infinity. 1.0f has index 127 and gives 0x3C00.
  return static_cast<uint16_t>(kTables.base[index] + ((bits & 0x007FFFFF) >> kTables.shift[index]));
}

float HalfFloat::ToFloat(uint16_t half) {
  uint32_t sign = static_cast<uint32_t>(half & 0x8000) << 16;
  uint32_t exponent = (half >> 10) & 0x1F;
  uint32_t mantissa = half & 0x03FF;
  uint32_t bits;
  if (exponent == 0) {
    if (mantissa == 0) {
      bits = sign;
    } else {
      // Subnormal half: normalise into the single's range.
      int e = -1;
      do {
        ++e;
        mantissa <<= 1;
      } while ((mantissa & 0x0400) == 0);
      // Half 0x0200 needs one shift, so e is 0 and the exponent field 112, which is 2^-15.
      bits = sign | static_cast<uint32_t>(127 - 15 - e) << 23 | (mantissa & 0x03FF) << 13;
    }
  } else if (exponent == 0x1F) {
    bits = sign | 0x7F800000 | mantissa << 13;
  } else {
    bits = sign | (exponent + 127 - 15) << 23 | mantissa << 13;
  }
  return std::bit_cast<float>(bits);
}
