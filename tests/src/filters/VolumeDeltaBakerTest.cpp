/*
 * Exercises the baker on bare parameters and components, with no volume or camera involved.
 * Combine works out one parameter from the look, the base and the default at strength k, and Bake
 * does so for a whole component and also settles the override flags. Relative mode adds the look's
 * change from its default, scaled by k, to the base; absolute mode moves from the base toward the
 * look and goes no further than the look itself. Results go into the target and stay within its
 * bounds.
 */
#include "filters/VolumeDeltaBaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/VolumeParameters.h"

namespace {

using namespace engine::render;
using Corvane::Drone::PostFX::VolumeDeltaBaker;
using engine::Color;

// A component with one parameter of each handled kind.
class Mixed : public VolumeComponent {
 public:
  ClampedFloatParameter amount{0.0f, -10.0f, 10.0f};
  ClampedIntParameter count{0, -100, 100};
  ColorParameter tint{Color(1, 1, 1, 1)};
  VolumeParameter<engine::Vector3> offset{engine::Vector3{0, 0, 0}};
  FloatRangeParameter range{{1, 2}, 0, 10};
  BoolParameter on{false};
  std::string displayName() const override { return "Mixed"; }
  // The list is built from this object's own members on each call, so after one Mixed is assigned
  // to another, each still lists its own parameters.
  std::vector<VolumeParameterBase*> parameters() override { return {&amount, &count, &tint, &offset, &range, &on}; }
};

TEST(VolumeDeltaBakerTest, FloatsMoveByTheChangeOrBlendTowardTheLook) {
  struct Case {
    bool absolute;
    float base, defaults, filter, k, result;
  };
  // With base 0.2 and look 0.5, relative k = 2 gives 0.2 + 0.5 * 2 = 1.2, while absolute k = 2
  // stops at 0.5. Absolute k = 0.5 goes halfway, to 0.35. The last row reaches 19 and is held at
  // 10.
  const Case cases[] = {
      {false, 0.2f, 0, 0.5f, 1, 0.7f}, {false, 0.2f, 0, 0.5f, 2, 1.2f}, {false, 0.2f, 0, 0.5f, 0.5f, 0.45f},
      {true, 0.2f, 0, 0.5f, 0.5f, 0.35f}, {true, 0.2f, 0, 0.5f, 2, 0.5f}, {false, 9, 0, 5, 2, 10},
  };
  for (const Case& c : cases) {
    // The target starts at 0, which no case expects, so a call that wrote nothing would fail.
    ClampedFloatParameter filter{c.filter, -10, 10}, base{c.base, -10, 10}, defaults{c.defaults, -10, 10},
        target{0, -10, 10};
    VolumeDeltaBaker::Combine(&filter, &base, &defaults, &target, c.k, c.absolute);
    EXPECT_FLOAT_EQ(target.value, c.result) << (c.absolute ? "absolute " : "relative ") << c.k;
  }
}

TEST(VolumeDeltaBakerTest, IntsRoundHalvesToEven) {
  struct Case {
    bool absolute;
    int base, defaults, filter;
    float k;
    int result;
  };
  // In relative mode the scaled change is rounded before it is added: 0.5 becomes 0 and leaves 3,
  // 1.5 becomes 2 and gives 5. Rounding the sum would turn the first case, 3.5, into 4. The last
  // row goes from 110 down to the bound of 100.
  const Case cases[] = {{false, 3, 0, 1, 0.5f, 3}, {false, 3, 0, 1, 1.5f, 5}, {true, 2, 0, 5, 0.5f, 4},
                        {true, 2, 0, 3, 0.5f, 2}, {false, 90, 0, 20, 1, 100}};
  for (const Case& c : cases) {
    ClampedIntParameter filter{c.filter, -100, 100}, base{c.base, -100, 100}, defaults{c.defaults, -100, 100},
        target{0, -100, 100};
    VolumeDeltaBaker::Combine(&filter, &base, &defaults, &target, c.k, c.absolute);
    EXPECT_EQ(target.value, c.result) << c.base << " " << c.filter << " " << c.k;
  }
}

TEST(VolumeDeltaBakerTest, RelativeColoursScaleAsARatioAgainstTheDefault) {
  struct Case {
    Color defaults, filter, base;
    float k;
    Color result;
  };
  // The base is multiplied by 1 + (look / default - 1) * k. For 0.8 at k = 2 that is 0.6, so 0.9
  // becomes 0.54; for 0.4 it is -0.2, and the result is held at 0. A default of 0 allows no ratio,
  // so the last two rows blend toward the look instead, with k capped at 1: red goes from 0.2 to
  // 0.6 at k = 0.5.
  const Case cases[] = {
      {{1, 1, 1, 1}, {1, 0.8f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}, 1, {0.9f, 0.72f, 0.54f, 1}},
      {{1, 1, 1, 1}, {1, 0.8f, 0.6f, 1}, {0.9f, 0.9f, 0.9f, 1}, 2, {0.9f, 0.54f, 0.18f, 1}},
      {{1, 1, 1, 1}, {1, 0.4f, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, 2, {0.9f, 0, 0.9f, 1}},
      {{0, 0, 0, 0}, {1, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0.5f}, 2, {1, 0, 0, 1}},
      {{0, 0, 0, 0}, {1, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0.5f}, 0.5f, {0.6f, 0.2f, 0.3f, 0.75f}},
  };
  for (const Case& c : cases) {
    ColorParameter filter{c.filter}, base{c.base}, defaults{c.defaults}, target{Color()};
    VolumeDeltaBaker::Combine(&filter, &base, &defaults, &target, c.k, false);
    EXPECT_NEAR(target.value.r, c.result.r, 1e-5f);
    EXPECT_NEAR(target.value.g, c.result.g, 1e-5f);
    EXPECT_NEAR(target.value.b, c.result.b, 1e-5f);
    EXPECT_NEAR(target.value.a, c.result.a, 1e-5f);
  }
}

TEST(VolumeDeltaBakerTest, BakeOverridesOnlyWhatTheLookOverridesAndOnlyAboveZero) {
  Mixed filter, base, defaults, target;
  filter.amount.Override(0.5f);
  filter.offset.Override({1, 2, 3});
  filter.range.Override({4, 5});
  filter.on.Override(true);
  base.amount.value = 0.2f;
  base.offset.value = {1, 1, 1};
  target = filter;
  // A flag left over from earlier, which the bake has to clear because the look leaves count
  // alone.
  target.count.overrideState = true;

  // At k = 2 the amount becomes 0.2 + 0.5 * 2 = 1.2 and the offset's z becomes 1 + 3 * 2 = 7. The
  // range and the switch are taken from the look unscaled.
  VolumeDeltaBaker::Bake(&filter, &base, &defaults, &target, 2, false);
  EXPECT_TRUE(target.amount.overrideState);
  EXPECT_FLOAT_EQ(target.amount.value, 1.2f);
  EXPECT_FALSE(target.count.overrideState) << "the look does not override it";
  EXPECT_TRUE(target.offset.overrideState);
  EXPECT_FLOAT_EQ(target.offset.value.z, 7);
  EXPECT_FLOAT_EQ(target.range.value.x, 4) << "ranges keep the look's pair";
  EXPECT_TRUE(target.on.overrideState);
  EXPECT_TRUE(target.on.value);

  // Lies outside the parameter's range of -10 to 10, so even a write that merely limited the old
  // value would show.
  target.amount.value = 99;
  VolumeDeltaBaker::Bake(&filter, &base, &defaults, &target, 0, false);
  for (VolumeParameterBase* p : target.parameters()) EXPECT_FALSE(p->overrideState);
  EXPECT_FLOAT_EQ(target.amount.value, 99) << "k = 0 writes nothing";

  VolumeDeltaBaker::Bake(&filter, nullptr, &defaults, &target, 1, false);
  EXPECT_FLOAT_EQ(target.amount.value, 0.5f) << "without a base the look's own value stands";
  VolumeDeltaBaker::Bake(&filter, &base, nullptr, &target, 1, false);
  EXPECT_FLOAT_EQ(target.amount.value, 0.5f) << "relative needs the default too";
  // Halfway from the base 0.2 to the look's 0.5.
  VolumeDeltaBaker::Bake(&filter, &base, nullptr, &target, 0.5f, true);
  EXPECT_FLOAT_EQ(target.amount.value, 0.35f) << "absolute does not";
  // With no look or no target the calls need only return; nothing is checked afterwards.
  VolumeDeltaBaker::Bake(nullptr, &base, &defaults, &target, 1, false);
  VolumeDeltaBaker::Bake(&filter, &base, &defaults, nullptr, 1, false);
}

TEST(VolumeDeltaBakerTest, BoundsHoldOnTheBakedValue) {
  // The second number is the lower bound. The sum comes to -4.6, and the target starts at 5 so
  // that an unwritten result would be noticed.
  MinFloatParameter filter{0.1f, 0.1f}, base{0.3f, 0.1f}, defaults{5, 0.1f}, target{5, 0.1f};
  VolumeDeltaBaker::Combine(&filter, &base, &defaults, &target, 1, false);
  EXPECT_FLOAT_EQ(target.value, 0.1f) << "0.3 + (0.1 - 5) is kept at the bound";
}

}  // namespace
