/*
 * Evaluates curves at times worked out by hand, covering cubic Hermite segments, the factory
 * curves, and the editing of keys. Keys are held in time order whatever order they arrive in, and
 * evaluation picks the segment around the time or holds the end value outside the keys. Infinite
 * tangents turn a segment into a step.
 */
#include "engine/math/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, HermiteWithTangentsMatchesHandValues) {
  // Keys (0, 0, out 1) and (2, 4, in 0); dt = 2.
  AnimationCurve curve({{0, 0, 0, 1}, {2, 4, 0, 0}});
  struct Case {
    float time, expected;
  };
  const Case cases[] = {
      {0, 0}, {2, 4},
      {1, 2.25f},       // s = 0.5: h10 * 2 * 1 + h01 * 4 = 0.25 + 2
      {0.5f, 0.90625f}, // s = 0.25: 0.140625 * 2 + 0.15625 * 4
      {-3, 0}, {9, 4},  // held outside the keys
  };
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
}

TEST(AnimationCurveTest, FlatTangentsAndFactories) {
  // The steering table: keys with no tangents are flat, so midpoints are averages of their neighbours.
  AnimationCurve steering;
  // With flat tangents a segment follows 3s² - 2s³. At 12.5, s = 0.25 gives 0.15625 of the way
  // from 40 to 20, so 36.875.
  for (auto [t, v] : {std::pair{0.f, 40.f}, {50.f, 20.f}, {100.f, 11.f}, {150.f, 6.f}, {200.f, 5.f}}) steering.AddKey(t, v);
  EXPECT_EQ(steering.length(), 5);
  EXPECT_FLOAT_EQ(steering.Evaluate(50), 20);
  EXPECT_FLOAT_EQ(steering.Evaluate(25), 30);
  EXPECT_FLOAT_EQ(steering.Evaluate(75), 15.5f);
  EXPECT_FLOAT_EQ(steering.Evaluate(12.5f), 40 - 20 * 0.15625f);
  EXPECT_FLOAT_EQ(steering.Evaluate(300), 5);

  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(1.5f), 3.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
  // A curve without keys evaluates to 0, and one with a single key gives that key's value at any
  // time.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_FLOAT_EQ(AnimationCurve({{3, 9}}).Evaluate(-1), 9);
}

TEST(AnimationCurveTest, KeysStaySortedAndInfiniteTangentSteps) {
  AnimationCurve curve;
  // AddKey returns the index where the key landed: time 0 goes in front of time 1 and so also gets
  // 0. A time already taken is refused with -1, and the old value 10 stays.
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(2, 20), 2);
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 10);
  // An index out of range is ignored, so only the next call removes a key and two of the three
  // remain.
  curve.RemoveKey(7);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.length(), 2);
  AnimationCurve unsorted({{2, 20}, {0, 0}});
  EXPECT_FLOAT_EQ(unsorted.keys()[0].time, 0);
  const float inf = std::numeric_limits<float>::infinity();
  // The segment between the keys has infinite tangents at both ends, so it holds 1 until the
  // second key's time is reached, then jumps to 5.
  AnimationCurve stepped({{0, 1, 0, inf}, {1, 5, inf, 0}});
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1), 5);
}
