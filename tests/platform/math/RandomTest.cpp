/*
 * Exercises the engine's random numbers, both the shared Random stream and separate
 * RandomGenerator objects: repeatability from a seed, the bounds of the ranges and the shapes of
 * the geometric draws. The shared stream is global state, so the fixture resets the engine before
 * and after each test, and sequences are compared only after seeding, resetting or restoring the
 * stream. Draw advances that stream, so the order of calls decides what a test sees.
 */
#include "engine/math/Random.h"

#include <climits>
#include <vector>

#include "MathTestUtil.h"
#include "engine/core/Reset.h"

using engine::Random;
using engine::RandomGenerator;

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ResetAll(); }
  void TearDown() override { engine::ResetAll(); }
};

std::vector<float> Draw(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::value());
  return out;
}

}  // namespace

TEST_F(RandomTest, SameSeedSameSequenceAndResetReseeds) {
  Random::InitState(42);
  auto first = Draw(20);
  Random::InitState(42);
  EXPECT_EQ(Draw(20), first);
  Random::InitState(43);
  EXPECT_NE(Draw(20), first);

  // ResetAll puts the stream back to the default seed, so the draws after it must match those made
  // after seeding with kDefaultSeed by hand.
  engine::ResetAll();
  auto afterReset = Draw(20);
  Random::InitState(Random::kDefaultSeed);
  EXPECT_EQ(Draw(20), afterReset);

  Random::InitState(7);
  Random::State saved = Random::state();
  auto a = Draw(5);
  Random::SetState(saved);
  EXPECT_EQ(Draw(5), a);
  // Pinned so a changed algorithm or seeding shows up in saved seeds and replays.
  RandomGenerator one(1);
  EXPECT_EQ(one.NextUInt(), 3690984874u);
  EXPECT_EQ(one.NextUInt(), 2346916618u);
  EXPECT_EQ(one.NextUInt(), 2899782266u);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndFloatRangeIncludesBoth) {
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(0, 10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 9;
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    // Reversed float bounds still give values between 1 and 2, while reversed int bounds return
    // the first argument, as Range(5, 3) does below.
    float g = Random::Range(2.0f, 1.0f);
    ASSERT_GE(g, 1.0f);
    ASSERT_LE(g, 2.0f);
    // The width of this range is 4294967295, more than a signed int can hold.
    int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    int negative = Random::Range(-5, -2);
    ASSERT_GE(negative, -5);
    ASSERT_LT(negative, -2);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 3), 5);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

  // States that draw the extreme 23-bit values reach both ends of the float range.
  RandomGenerator g;
  g.SetState({0, 0, 0, 0x7FFFF0u});
  EXPECT_EQ(g.Range(0.1f, 0.7f), 0.7f);
  g.SetState({0, 1, 0, 0});
  EXPECT_EQ(g.Range(0.1f, 0.7f), 0.1f);
  // An all-zero state would be stuck; it is replaced.
  g.SetState({});
  EXPECT_NE(g.NextUInt(), g.NextUInt());
}

TEST_F(RandomTest, GeometricDrawsStayInTheirShapes) {
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    auto c = Random::insideUnitCircle();
    ASSERT_LE(c.magnitude(), 1.0f + 1e-6f);
    // The dot product of a quaternion with itself is its squared length, which must be 1 for a
    // rotation.
    auto q = Random::rotation();
    ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST_F(RandomTest, SeparateGeneratorLeavesTheGlobalOneAlone) {
  Random::InitState(3);
  auto expected = Draw(3);
  Random::InitState(3);
  RandomGenerator own(99);
  std::vector<float> ownDraws;
  // If own shared state with the global stream, these ten draws would move it on and Draw(3) would
  // differ.
  for (int i = 0; i < 10; ++i) ownDraws.push_back(own.value());
  EXPECT_EQ(Draw(3), expected);
  RandomGenerator again(99);
  for (float v : ownDraws) EXPECT_EQ(again.value(), v);
}
