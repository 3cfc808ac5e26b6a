#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

using engine::Mathf;

TEST(MathfTest, RoundingHalvesToEven) {
  struct Case {
    float in;
    int expected;
  };
  const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {0.49f, 0}, {2.51f, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.expected)) << c.in;
  }
}

TEST(MathfTest, FloatToIntSaturates) {
  const float nan = std::nanf("");
  struct Case {
    float in;
    int expected;
  };
  const Case cases[] = {{nan, 0},          {Mathf::Infinity, INT_MAX}, {Mathf::NegativeInfinity, INT_MIN},
                        {3e9f, INT_MAX},   {-3e9f, INT_MIN},           {2147483648.0f, INT_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.expected) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.expected) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
  EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(MathfTest, SmoothDampFollowsTheSpringStep) {
  struct Case {
    float current, target, velocity, smoothTime, maxSpeed, dt, expectedOut, expectedVelocity;
  };
  // Hand values from the step: omega = 8, x = 0.8, k = 1 / 2.22752 = 0.4489298.
  const Case cases[] = {
      // Free step: c = -100, tmp = -80, v = 640 k, out = 100 - 180 k.
      {0, 100, 0, 0.25f, Mathf::Infinity, 0.1f, 19.1926447f, 287.315041f},
      // Overshoot: out would be 1 + 8.2 k > 1, so it lands on the target and stops.
      {0, 1, 100, 0.25f, Mathf::Infinity, 0.1f, 1.0f, 0.0f},
      // Moving down past the target is caught the same way.
      {1, 0, -100, 0.25f, Mathf::Infinity, 0.1f, 0.0f, 0.0f},
      // Speed limit: the change is clamped to 10 * 0.25 = 2.5, so the step aims at 2.5.
      {0, 100, 0, 0.25f, 10, 0.1f, 0.479816f, 7.182876f},
      // Clamped and fast: out = 2.5 + 5.5 k passes the clamped aim but not the real target, so it
      // is kept (the overshoot test looks at the target as given).
      {0, 100, 100, 0.25f, 10, 0.1f, 4.969114f, 16.161473f},
      // No time passes: nothing moves.
      {5, 10, 3, 0.25f, Mathf::Infinity, 0.0f, 5.0f, 3.0f},
      // A zero smooth time is taken as 0.0001 s: omega = 20000, k = 1 / 1881922001; it lands just short of
      // the target with the leftover velocity 4e8 k.
      {0, 10, 0, 0.0f, Mathf::Infinity, 0.1f, 10.0f, 0.2125486f},
      // Already at the target with no speed: stays.
      {7, 7, 0, 0.25f, Mathf::Infinity, 0.1f, 7.0f, 0.0f},
  };
  for (const auto& c : cases) {
    float v = c.velocity;
    float out = Mathf::SmoothDamp(c.current, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
    EXPECT_NEAR(out, c.expectedOut, 1e-4f) << c.current << "->" << c.target;
    EXPECT_NEAR(v, c.expectedVelocity, 1e-3f) << c.current << "->" << c.target;
  }
  // Repeated frames converge without passing the target.
  float value = 0, v = 0;
  for (int i = 0; i < 120; ++i) {
    value = Mathf::SmoothDamp(value, 100, v, 0.25f, Mathf::Infinity, 1.0f / 60);
    ASSERT_LE(value, 100.0f);
  }
  EXPECT_NEAR(value, 100.0f, 0.01f);
}

TEST(MathfTest, AngleAndRangeHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 10), 0);
  EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3);
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool isPower;
  };
  const Case cases[] = {{0, 0, 0, false},   {1, 1, 1, true},    {2, 2, 2, true},          {3, 4, 4, false},
                        {5, 8, 4, false},   {6, 8, 8, false},   {7, 8, 8, false},         {1024, 1024, 1024, true},
                        {-4, 0, 0, false},  {(1 << 30) + 1, 1 << 30, 1 << 30, false}, {INT_MAX, 1 << 30, 1 << 30, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower) << c.in;
  }
}

TEST(MathfTest, PerlinNoiseIsSmoothDeterministicAndInRange) {
  std::set<float> distinct;
  for (int i = 0; i < 400; ++i) {
    float x = i * 0.173f - 20, y = i * 0.311f + 3;
    float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
    // Continuous: a tiny step moves the value only a little.
    EXPECT_NEAR(Mathf::PerlinNoise(x + 1e-3f, y), n, 0.01f);
    distinct.insert(n);
  }
  EXPECT_GT(distinct.size(), 300u);
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 7), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(std::nanf(""), 1), 0.5f);
  float far = Mathf::PerlinNoise(1e9f, -1e9f);
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}
