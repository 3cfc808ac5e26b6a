/*
 * Evaluates colour gradients in blended and fixed mode. Colour and alpha have separate key lists
 * with their own times, so each is interpolated between its own neighbours and the two are then
 * combined. Times outside the keys take the nearest end key.
 */
#include "engine/math/Gradient.h"

#include "MathTestUtil.h"

using engine::Color;
using engine::Gradient;
using engine::GradientMode;

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  // The keys are deliberately out of order, so SetKeys or Evaluate has to sort them by time.
  g.SetKeys({{{0.75f, 0.12f, 0.02f}, 0.4f}, {{0.28f, 0.03f, 0.01f}, 0}, {{1, 0.6f, 0.15f}, 1}},
            {{1, 0}, {0, 0.5f}, {1, 1}});
  struct Case {
    float time;
    Color expected;
  };
  // At 0.2 the colour is halfway between the keys at 0 and 0.4, so red is 0.515, while alpha has
  // gone 0.4 of the way from 1 to 0, leaving 0.6.
  const Case cases[] = {
      {0, {0.28f, 0.03f, 0.01f, 1}},
      {0.2f, {0.515f, 0.075f, 0.015f, 0.6f}},
      {0.4f, {0.75f, 0.12f, 0.02f, 0.2f}},
      {0.7f, {0.875f, 0.36f, 0.085f, 0.4f}},
      {1, {1, 0.6f, 0.15f, 1}},
      {-1, {0.28f, 0.03f, 0.01f, 1}},
      {2, {1, 0.6f, 0.15f, 1}},
  };
  for (const auto& c : cases) EXPECT_TRUE(Near(g.Evaluate(c.time), c.expected)) << c.time;
}

TEST(GradientTest, FixedModeHoldsEachKeyUpToItsTime) {
  Gradient g;
  g.SetKeys({{Color::red(), 0}, {Color::green(), 0.5f}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
  g.SetMode(GradientMode::Fixed);
  EXPECT_TRUE(Near(g.Evaluate(0), Color::red()));
  // Fixed mode takes the first key at or after the time, so 0.2 is already green and 0.51 is blue.
  EXPECT_TRUE(Near(g.Evaluate(0.2f), Color::green()));
  EXPECT_TRUE(Near(g.Evaluate(0.5f), Color::green()));
  EXPECT_TRUE(Near(g.Evaluate(0.51f), Color::blue()));
  EXPECT_TRUE(Near(Gradient().Evaluate(0.3f), Color::white()));
  Gradient empty;
  // Empty key lists give opaque white, like a new gradient.
  empty.SetKeys({}, {});
  EXPECT_TRUE(Near(empty.Evaluate(0.3f), Color::white()));
}
