#include "photo/PhotoWatermark.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane::Drone::PostFX;

namespace {

using Size = PhotoWatermark::Size;
using Point = PhotoWatermark::Point;

TEST(PhotoWatermarkTest, TheDefaultBoxKeepsItsShareOfThePhotoAndRoundsHalvesToEven) {
  const PhotoWatermarkSettings settings;
  EXPECT_EQ(PhotoWatermark::BoxSize(2400, 1080, settings), (Size{528, 86}));  // 86.4 -> 86
  EXPECT_EQ(PhotoWatermark::BoxSize(9600, 4320, settings), (Size{2112, 346}));  // x4 keeps the share (345.6)

  PhotoWatermarkSettings halves;
  halves.sizePercent = {0.5f, 0.5f};
  EXPECT_EQ(PhotoWatermark::BoxSize(21, 25, halves), (Size{10, 12})) << "10.5 and 12.5 round to even";

  PhotoWatermarkSettings tiny;
  tiny.sizePercent = {0.001f, 0.001f};
  EXPECT_EQ(PhotoWatermark::BoxSize(2400, 1080, tiny), (Size{8, 8}));
  EXPECT_EQ(PhotoWatermark::BoxSize(5, 6, tiny), (Size{5, 6})) << "never larger than the photo";

  PhotoWatermarkSettings huge;
  huge.sizePercent = {3, 3};
  EXPECT_EQ(PhotoWatermark::BoxSize(100, 50, huge), (Size{100, 50}));
}

TEST(PhotoWatermarkTest, EveryPositionPutsTheBoxAtItsCornerOrEdge) {
  struct Case {
    LogoPosition position;
    Point origin;
  };
  // 2400 x 1080 with the defaults: box 528 x 86, margins 72 and 32, free width 1872.
  const Case cases[] = {
      {LogoPosition::TopLeft, {72, 962}},      {LogoPosition::TopCenter, {936, 962}},
      {LogoPosition::TopRight, {1800, 962}},   {LogoPosition::BottomLeft, {72, 32}},
      {LogoPosition::BottomCenter, {936, 32}}, {LogoPosition::BottomRight, {1800, 32}},
      {static_cast<LogoPosition>(17), {936, 32}},
  };
  for (const Case& c : cases) {
    PhotoWatermarkSettings settings;
    settings.position = c.position;
    const Size box = PhotoWatermark::BoxSize(2400, 1080, settings);
    EXPECT_EQ(PhotoWatermark::Origin(2400, 1080, box, settings), c.origin) << static_cast<int>(c.position);
  }
}

TEST(PhotoWatermarkTest, MarginsThatPushTheBoxOffThePhotoAreClampedInside) {
  PhotoWatermarkSettings settings;
  settings.marginPercent = {0.9f, 0.95f};  // margins 2160 and 1026
  settings.position = LogoPosition::TopRight;
  const Size box = PhotoWatermark::BoxSize(2400, 1080, settings);
  EXPECT_EQ(PhotoWatermark::Origin(2400, 1080, box, settings), (Point{0, 0}));
  settings.position = LogoPosition::BottomLeft;
  EXPECT_EQ(PhotoWatermark::Origin(2400, 1080, box, settings), (Point{1872, 994}));
}

TEST(PhotoWatermarkTest, ALogoNeedsSomethingToDrawAndSomeOpacity) {
  const auto sprite = std::make_shared<engine::Sprite>();
  struct Case {
    bool useSprite;
    bool withSprite;
    bool useText;
    const char* text;
    float opacity;
    bool hasLogo;
  };
  const Case cases[] = {
      {true, false, true, "", 1, false},          // sprite on without one, text on but empty
      {true, true, false, "Moon Lane", 1, true},  // sprite alone
      {false, true, true, "Moon Lane", 1, true},  // text alone
      {false, true, false, "Moon Lane", 1, false},
      {true, true, true, "Moon Lane", 0, false},
      {true, true, true, "Moon Lane", -0.5f, false},
      {true, false, true, "Moon Lane", 0.5f, true},
  };
  for (const Case& c : cases) {
    PhotoWatermarkSettings settings;
    settings.useSprite = c.useSprite;
    if (c.withSprite) settings.sprite = sprite;
    settings.useText = c.useText;
    settings.text = c.text;
    settings.opacity = c.opacity;
    EXPECT_EQ(PhotoWatermark::HasLogo(settings), c.hasLogo)
        << c.useSprite << c.withSprite << c.useText << " '" << c.text << "' " << c.opacity;
  }
}

TEST(PhotoWatermarkTest, SupersamplingFallsBackUntilTheRenderFitsTheTextureLimit) {
  struct Case {
    int supersample;
    Size box;
    int factor;
  };
  const int limit = 4096;
  const Case cases[] = {
      {0, {528, 86}, 1},     {1, {528, 86}, 1},      {2, {528, 86}, 2},     {3, {528, 86}, 2},
      {4, {528, 86}, 4},     {9, {528, 86}, 4},      {4, {1024, 86}, 4},    {4, {1025, 86}, 2},
      {4, {86, 2048}, 2},    {4, {2049, 86}, 1},     {2, {2049, 86}, 1},    {1, {8000, 86}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhotoWatermark::SupersampleFactor(c.supersample, c.box, limit), c.factor)
        << c.supersample << " on " << c.box.width << "x" << c.box.height;
  }
}

}  // namespace
