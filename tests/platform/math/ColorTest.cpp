/*
 * Converts colours between HSV, RGB and bytes, and checks arithmetic on all four channels. Float
 * colours may exceed 1, while the conversion to Color32 clamps to the byte range.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <cmath>

#include "MathTestUtil.h"

using engine::Color;
using engine::Color32;

TEST(ColorTest, HsvToRgbAndBack) {
  struct Case {
    float h, s, v;
    Color expected;
  };
  // Hue is a fraction of the full circle. 1/12 lies halfway between red and yellow, hence green at
  // 0.5.
  const Case cases[] = {
      {0, 1, 1, Color::red()},          {1.0f / 3, 1, 1, Color::green()}, {2.0f / 3, 1, 1, Color::blue()},
      {0.5f, 1, 1, Color::cyan()},      {1.0f, 1, 1, Color::red()},       {0, 0, 0.5f, Color::gray()},
      {0.3f, 1, 0, Color::black()},     {1.0f / 12, 1, 1, {1, 0.5f, 0}},  {0.75f, 0.5f, 1, {0.75f, 0.5f, 1}},
  };
  for (const auto& c : cases) {
    Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
    EXPECT_TRUE(Near(rgb, c.expected)) << c.h << " " << c.s << " " << c.v;
    // The way back is tested only where it is unique: grey and black carry no hue, and hue 1 is
    // the same red as hue 0.
    if (c.s > 0 && c.v > 0 && c.h < 1) {
      float h, s, v;
      Color::RGBToHSV(rgb, h, s, v);
      EXPECT_NEAR(h, c.h, 1e-5f);
      EXPECT_NEAR(s, c.s, 1e-5f);
      EXPECT_NEAR(v, c.v, 1e-5f);
    }
  }
  // A value above 1 is kept by default; passing false clamps it.
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 1, 2), {2, 0, 0}));
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 1, 2, false), {1, 0, 0}));
}

TEST(ColorTest, ArithmeticLerpAndBytes) {
  EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1}));
  // The factor is clamped to 1, so 3 gives the end colour.
  EXPECT_TRUE(Near(Color::Lerp(Color::black(), Color::white(), 3), Color::white()));
  // Alpha is scaled along with the colour.
  EXPECT_TRUE(Near(Color(1, 0.5f, 0.2f, 1) * 2.0f, {2, 1, 0.4f, 2}));
  EXPECT_TRUE(Near(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), {0.5f, 0.25f, 0.1f, 0.5f}));
  // 0.5 * 255 = 127.5 rounds to even; out-of-range and NaN channels are clamped.
  EXPECT_EQ(Color32(Color(0.5f, 2, -1, std::nanf(""))), Color32(128, 255, 0, 0));
  EXPECT_TRUE(Near(Color32(255, 0, 51, 255).ToColor(), {1, 0, 0.2f, 1}));
}
