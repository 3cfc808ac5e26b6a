/*
 * Compares the easing curves with values worked out by hand and at their end points, then checks
 * the time step tweens advance by, which needs the engine harness to run frames of a chosen
 * length.
 */
#include "ui/Easing.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "ui/TweenTime.h"

using UITween::Easing;
using Mode = Easing::EasingMode;

// The in-out curves mirror two halves: quintic at 0.25 is 16 * 0.25^5 = 0.015625, cubic at 0.75 is
// 1 - 4 * 0.25^3 = 0.9375. Modes outside the enum, 13 and -1, return t unchanged.
TEST(EasingTest, CurvesMatchTheirFormulas) {
  struct Case {
    float t;
    Mode mode;
    float expected;
  } cases[] = {
      {0.5f, Mode::QuadraticInOut, 0.5f},
      {0.25f, Mode::QuinticInOut, 0.015625f},
      {0.5f, Mode::QuinticOut, 0.96875f},
      {0.3f, Mode::Linear, 0.3f},
      {0.5f, Mode::QuadraticIn, 0.25f},
      {0.5f, Mode::QuadraticOut, 0.75f},
      {0.5f, Mode::CubicIn, 0.125f},
      {0.5f, Mode::CubicOut, 0.875f},
      {0.25f, Mode::CubicInOut, 0.0625f},
      {0.75f, Mode::CubicInOut, 0.9375f},
      {0.5f, Mode::QuarticIn, 0.0625f},
      {0.5f, Mode::QuarticOut, 0.9375f},
      {0.25f, Mode::QuarticInOut, 0.03125f},
      {0.5f, Mode::QuinticIn, 0.03125f},
      {0.75f, Mode::QuinticInOut, 0.984375f},
      {0.4f, static_cast<Mode>(13), 0.4f},
      {0.4f, static_cast<Mode>(-1), 0.4f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Easing::EaseValue(c.t, c.mode), c.expected) << "mode " << static_cast<int>(c.mode) << " t " << c.t;
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndInOutPassesHalf) {
  for (int m = 0; m <= 12; ++m) {
    auto mode = static_cast<Mode>(m);
    EXPECT_FLOAT_EQ(Easing::EaseValue(0, mode), 0) << m;
    EXPECT_FLOAT_EQ(Easing::EaseValue(1, mode), 1) << m;
    // Modes 3, 6, 9 and 12 are the in-out curves.
    if (m % 3 == 0 && m > 0) {
      EXPECT_FLOAT_EQ(Easing::EaseValue(0.5f, mode), 0.5f) << m;
    }
  }
}

class TweenTimeTest : public test::EngineTest {};

TEST_F(TweenTimeTest, StepIsTheUnscaledDeltaCappedAtAThirtieth) {
  // With the time scale at 0 a scaled delta would be 0, so a step of 1/60 proves the unscaled one
  // is used.
  engine::Time::SetTimeScale(0);
  harness.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(UITween::TweenTime::UnscaledStep(), 1.0f / 60);
  harness.Step(0.25f);
  EXPECT_FLOAT_EQ(UITween::TweenTime::UnscaledStep(), 1.0f / 30);
}
