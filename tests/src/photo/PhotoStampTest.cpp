/*
 * Checks how a logo rendered over two backgrounds is blended into a photo. Its coverage comes from
 * how far the summed colours of the two renders differ, and ApplyTo blends each box pixel that
 * lies inside the photo. The tests go through the arithmetic, the limits of the box, and boxes or
 * buffers that don't fit.
 */
#include "photo/PhotoStamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Corvane::Drone::PostFX;

namespace {

std::vector<uint8_t> Fill(int pixels, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> out;
  for (int i = 0; i < pixels; ++i) out.insert(out.end(), {r, g, b, a});
  return out;
}

TEST(PhotoStampTest, CoverageAndMixRecoverTheLogoFromItsTwoRenders) {
  struct Case {
    uint8_t black, white;  // one grey level per render
    float opacity;
    uint8_t photo;
    uint8_t expected;
  };
  // Coverage is 1 - (white - black) / 765, with the three channels summed. The black render
  // already holds the logo's colour times its coverage, so it's added as it is and only the photo
  // is scaled down: for 64 and 191 the photo keeps 381 / 765 = 0.498 of itself.
  const Case cases[] = {
      {255, 255, 1.0f, 128, 255},  // fully covered white logo turns the photo white
      {255, 255, 0.5f, 128, 191},  // half transparent even where it covers: 191.5 truncates
      {0, 255, 1.0f, 77, 77},      // transparent: the renders differ by 255, photo untouched
      {0, 0, 1.0f, 200, 0},        // covered black logo
      {64, 191, 1.0f, 100, 113},   // about half covered: 64 + (381 / 765) * 100 = 113.8
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> black = Fill(1, c.black, c.black, c.black, 255);
    std::vector<uint8_t> white = Fill(1, c.white, c.white, c.white, 255);
    // Alpha 200 differs from the renders' 255, so a stamp that copied alpha would fail.
    std::vector<uint8_t> photo = Fill(1, c.photo, c.photo, c.photo, 200);
    PhotoStamp(black, white, 1, 1, 0, 0, c.opacity).ApplyTo(photo, 1, 4);
    EXPECT_EQ(photo, Fill(1, c.expected, c.expected, c.expected, 200))
        << int(c.black) << "/" << int(c.white) << " at " << c.opacity << " over " << int(c.photo);
  }
  EXPECT_FLOAT_EQ(PhotoStamp::Coverage(0, 765), 0);
  EXPECT_FLOAT_EQ(PhotoStamp::Coverage(300, 300), 1);
  EXPECT_FLOAT_EQ(PhotoStamp::Coverage(500, 100), 1) << "clamped";
  EXPECT_EQ(PhotoStamp::Mix(255, 255, 1, 0.9f), 255) << "clamped to a byte";
}

TEST(PhotoStampTest, OnlyTheBoxAtItsOriginChangesAndAlphaNeverDoes) {
  const int w = 6, h = 5;
  std::vector<uint8_t> photo;
  // Each channel grows at its own rate, so a byte written to the wrong place shows up. The largest
  // value is 100 + 29 = 129, so nothing wraps.
  for (int i = 0; i < w * h; ++i) photo.insert(photo.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i), uint8_t(100 + i)});
  const std::vector<uint8_t> before = photo;

  // A 2 x 2 covered red logo at (3, 1): rows bottom first, so bytes of row 1 start at 4 * 6 * 1.
  PhotoStamp(Fill(4, 255, 0, 0, 255), Fill(4, 255, 0, 0, 255), 2, 2, 3, 1, 1.0f).ApplyTo(photo, w, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(4 * (x + w * y));
      const bool inBox = x >= 3 && x < 5 && y >= 1 && y < 3;
      EXPECT_EQ(photo[i + 3], before[i + 3]) << "alpha at " << x << "," << y;
      if (inBox) {
        EXPECT_EQ(photo[i], 255);
        EXPECT_EQ(photo[i + 1], 0);
        EXPECT_EQ(photo[i + 2], 0);
      } else {
        EXPECT_EQ(photo[i], before[i]) << x << "," << y;
        EXPECT_EQ(photo[i + 1], before[i + 1]);
        EXPECT_EQ(photo[i + 2], before[i + 2]);
      }
    }
  }
}

TEST(PhotoStampTest, ABoxReachingPastThePhotoOrShortRendersNeverWriteOutside) {
  std::vector<uint8_t> photo = Fill(4, 10, 10, 10, 255);  // 2 x 2
  // A 3 x 3 box at (1, 1) overlaps the 2 x 2 photo in its last pixel only, which turns white.
  PhotoStamp(Fill(9, 255, 255, 255, 255), Fill(9, 255, 255, 255, 255), 3, 3, 1, 1, 1.0f).ApplyTo(photo, 2, 4);
  EXPECT_EQ(photo, (std::vector<uint8_t>{10, 10, 10, 255, 10, 10, 10, 255, 10, 10, 10, 255, 255, 255, 255, 255}));

  std::vector<uint8_t> untouched = Fill(4, 10, 10, 10, 255);
  PhotoStamp(Fill(1, 255, 255, 255, 255), Fill(1, 255, 255, 255, 255), 2, 2, 0, 0, 1.0f).ApplyTo(untouched, 2, 4);
  EXPECT_EQ(untouched, Fill(4, 10, 10, 10, 255)) << "renders smaller than the box are refused";
}

}  // namespace
