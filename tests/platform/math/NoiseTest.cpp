/*
 * Samples simplex noise to check its range, repeatability and smoothness, and its answers for
 * extreme input.
 */
#include "engine/math/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>


namespace {

using engine::Noise;
using engine::Vector3;

TEST(NoiseTest, SimplexStaysWithinMinusOneToOneAndUsesMostOfIt) {
  // The limits start swapped so that the first samples replace both.
  float lo = 1, hi = -1;
  for (int i = 0; i < 200000; ++i) {
    float t = static_cast<float>(i) * 0.0137f;
    // The coordinates change at different rates, so the path crosses many cells instead of
    // following one axis.
    float n = Noise::Simplex({t * 1.3f - 700, std::sin(t) * 40, t * 0.71f + 3});
    ASSERT_GE(n, -1.0f);
    ASSERT_LE(n, 1.0f);
    lo = std::min(lo, n);
    hi = std::max(hi, n);
  }
  // Without these two checks, noise scaled far too small would still pass the range test.
  EXPECT_LT(lo, -0.7f);
  EXPECT_GT(hi, 0.7f);
}

TEST(NoiseTest, SimplexIsAFunctionOfThePointAndSmooth) {
  const Vector3 p{1.234f, -5.5f, 9.75f};
  float a = Noise::Simplex(p);
  EXPECT_EQ(a, Noise::Simplex(p)) << "bit-identical on a second call";
  EXPECT_NE(a, Noise::Simplex(p + Vector3(0.5f, 0, 0)));
  // A small step moves the value only a little: dents vary smoothly over the body.
  EXPECT_NEAR(a, Noise::Simplex(p + Vector3(0.001f, 0.001f, 0.001f)), 0.05f);
  // Lattice points are zero-crossings of gradient noise.
  EXPECT_EQ(Noise::Simplex({0, 0, 0}), 0.0f);
}

TEST(NoiseTest, NonFiniteAndHugeInputGiveAFiniteValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One non-finite coordinate, whichever axis it is on, is enough to give 0.
  for (Vector3 p : {Vector3(nan, 0, 0), Vector3(0, inf, 0), Vector3(0, 0, -inf)}) EXPECT_EQ(Noise::Simplex(p), 0.0f);
  // These values exceed the 32-bit int range, where casting a cell coordinate straight to int
  // would be undefined behaviour.
  for (Vector3 p : {Vector3(3e9f, -3e9f, 1), Vector3(-1e38f, 1e38f, 1e38f)}) {
    float n = Noise::Simplex(p);
    EXPECT_TRUE(std::isfinite(n));
    EXPECT_LE(std::fabs(n), 1.0f);
  }
}

}  // namespace
