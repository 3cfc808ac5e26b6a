#pragma once

#include <cstdint>

/// IEEE 754 binary16 as the car packets carry it. Narrowing cuts surplus mantissa bits (toward
/// zero) instead of rounding, so the bytes match what older clients send; widening is exact.
class HalfFloat {
 public:
  static uint16_t FromFloat(float value);
  static float ToFloat(uint16_t half);
};
