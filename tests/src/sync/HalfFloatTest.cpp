/*
 * Checks the conversion between 32-bit floats and 16-bit halves against a table of exact bit
 * patterns, then by a round trip over the 16-bit range. Narrowing cuts surplus mantissa bits, so
 * values up to just below 65536 stay finite.
 */
#include "sync/HalfFloat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct HalfCase {
  float value;
  uint16_t half;
  float back;
};

TEST(HalfFloatTest, NarrowingTruncatesAndWideningIsExact) {
  const float inf = std::numeric_limits<float>::infinity();
  const HalfCase cases[] = {
      {0.0f, 0x0000, 0.0f},
      {-0.0f, 0x8000, -0.0f},
      {1.0f, 0x3C00, 1.0f},
      {-2.0f, 0xC000, -2.0f},
      // Cut, not rounded: 0.1 would round to 0x2E67.
      {0.1f, 0x2E66, 0.0999755859375f},
      {65504.0f, 0x7BFF, 65504.0f},
      {65535.0f, 0x7BFF, 65504.0f},
      {65536.0f, 0x7C00, inf},
      {70000.0f, 0x7C00, inf},
      {-1e10f, 0xFC00, -inf},
      {inf, 0x7C00, inf},
      // Smallest normal half and the subnormals below it.
      {std::ldexp(1.0f, -14), 0x0400, std::ldexp(1.0f, -14)},
      {std::ldexp(1.0f, -15), 0x0200, std::ldexp(1.0f, -15)},
      {std::ldexp(1.5f, -20), 0x0018, std::ldexp(1.5f, -20)},
      {std::ldexp(1.0f, -24), 0x0001, std::ldexp(1.0f, -24)},
      {std::ldexp(1.9f, -25), 0x0000, 0.0f},
  };
  for (const HalfCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(HalfFloat::FromFloat(c.value), c.half);
    // Bits are compared because -0.0f == 0.0f holds for floats and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfFloat::ToFloat(c.half)), std::bit_cast<uint32_t>(c.back));
  }
}

TEST(HalfFloatTest, NanKeepsTopPayloadBitsOrBecomesInfinity) {
  // The top payload bit 0x400000 moves down 13 places to 0x200, and 0x7C00 | 0x200 is 0x7E00.
  EXPECT_EQ(HalfFloat::FromFloat(std::bit_cast<float>(0x7FC00000u)), 0x7E00);
  // Payload only in the bits that are cut off.
  EXPECT_EQ(HalfFloat::FromFloat(std::bit_cast<float>(0x7F800001u)), 0x7C00);
  EXPECT_TRUE(std::isnan(HalfFloat::ToFloat(0x7E00)));
}

TEST(HalfFloatTest, EveryHalfWidensAndNarrowsBackToItself) {
  // The counter is wider than a half, as a 16-bit one would wrap at 0xFFFF and loop forever.
  for (uint32_t h = 0; h <= 0xFFFF; ++h) {
    uint16_t half = static_cast<uint16_t>(h);
    float f = HalfFloat::ToFloat(half);
    if (std::isnan(f)) continue;
    ASSERT_EQ(HalfFloat::FromFloat(f), half) << h;
  }
}

}  // namespace
