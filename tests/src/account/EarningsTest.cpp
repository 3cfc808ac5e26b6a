/*
 * Checks the rule that turns a run's three figures into money: they are added, multiplied by the
 * factor and cut down to a whole number. The table covers ordinary runs first, then negative and
 * non-finite products, which pay 0, and finite results too large for 32 bits, which pay the
 * maximum.
 */
#include "account/Earnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

TEST(EarningsTest, RunFiguresBecomeMoneyByOneRule) {
  struct Case {
    const char* what;
    std::int32_t distance, misses, highSpeed;
    float factor;
    std::int32_t money;
  };
  // The example run is (100 + 50 + 25) x 1.5 = 262.5, paid as 262. 16,777,217 has no exact float
  // and becomes 16,777,216. In the last row the sum is held at -2^31, and the factor of -1 turns
  // it into 2^31, one above the maximum.
  const Case cases[] = {
      {"example run", 100, 50, 25, 1.5f, 262},
      {"another run", 100, 20, 30, 1.5f, 225},
      {"truncates 3.5, never rounds to even", 7, 0, 0, 0.5f, 3},
      {"truncates 2.5", 5, 0, 0, 0.5f, 2},
      {"sum taken in single precision", 16777217, 0, 0, 1.0f, 16777216},
      {"negative factor", 100, 50, 25, -1.0f, 0},
      {"negative sum", -10, 0, 0, 1.0f, 0},
      {"minus zero", 10, 0, 0, -0.0f, 0},
      {"zero times infinity is not a number", 0, 0, 0, kInf, 0},
      {"not a number", 10, 0, 0, kNaN, 0},
      {"positive infinity", 10, 0, 0, kInf, 0},
      {"negative infinity", 10, 0, 0, -kInf, 0},
      {"largest float below 2^31", 2147483520, 0, 0, 1.0f, 2147483520},
      {"2^31 saturates", kMax, 0, 0, 1.0f, kMax},
      {"far above saturates", 1000, 0, 0, 3.0e6f, kMax},
      {"overflowing sum holds at the limit", kMax, 1, 0, 1.0f, kMax},
      {"three large sums", kMax, kMax, kMax, 1.0f, kMax},
      {"underflowing sum with a negative factor", kMin, -1, 0, -1.0f, kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Earnings::FromRun(c.distance, c.misses, c.highSpeed, c.factor), c.money) << c.what;
  }
}

}  // namespace
