/*
 * Checks that SaturatingAdd and SaturateTo stop at the limits of the result type instead of
 * wrapping, for signed and unsigned types of several widths.
 */
#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(SaturatingTest, AddingHoldsAtTheLimits) {
  const struct {
    std::int32_t a, b, sum;
  } cases[] = {
      {5000, -5000, 0},     {-100, 50, -50},  {kMax - 1, 5, kMax}, {kMax, kMax, kMax},
      {kMin + 1, -5, kMin}, {kMin, kMin, kMin}, {kMax, kMin, -1},  {kMin, -1, kMin},
  };
  // Operands of opposite sign cannot overflow: kMax + kMin is 2147483647 - 2147483648 = -1 and
  // must come through unclamped.
  for (const auto& c : cases) EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  EXPECT_EQ(engine::SaturatingAdd<std::int64_t>(INT64_MAX, 1), INT64_MAX);
  EXPECT_EQ(engine::SaturatingAdd<std::uint8_t>(250, 10), 255);
  // Exactly 255, so the limit is reached without clamping; 250 + 10 above would wrap to 4.
  EXPECT_EQ(engine::SaturatingAdd<std::uint8_t>(250, 5), 255);
}

TEST(SaturatingTest, NarrowingHoldsAtTheLimits) {
  // Widened to 64 bits first, because kMax + 1 would overflow in int32_t.
  EXPECT_EQ(engine::SaturateTo<std::int32_t>(std::int64_t{kMax} + 1), kMax);
  EXPECT_EQ(engine::SaturateTo<std::int32_t>(std::int64_t{kMin} - 1), kMin);
  EXPECT_EQ(engine::SaturateTo<std::int32_t>(std::int64_t{-7}), -7);
  EXPECT_EQ(engine::SaturateTo<std::uint16_t>(-1), 0);
  EXPECT_EQ(engine::SaturateTo<std::int8_t>(UINT64_MAX), 127);
}

}  // namespace
