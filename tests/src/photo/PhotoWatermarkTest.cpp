/*
 * Checks where a photo's watermark goes and how it looks once rendered. The first tests cover
 * plain arithmetic: box size, origin, whether there is anything to draw, and the supersampling
 * factor. The rig tests call Prepare, which renders the logo through a camera in a rig under the
 * owner and returns a stamp, or null if there is nothing to draw. Applying that stamp to a plain
 * photo shows what was rendered.
 */
#include "photo/PhotoWatermark.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Corvane::Drone::PostFX;

namespace {

using Size = PhotoWatermark::Size;
using Point = PhotoWatermark::Point;

TEST(PhotoWatermarkTest, TheDefaultBoxKeepsItsShareOfThePhotoAndRoundsHalvesToEven) {
  // The expected sizes match shares of 22% of the width and 8% of the height: 2400 x 0.22 = 528
  // and 1080 x 0.08 = 86.4.
  const PhotoWatermarkSettings settings;
  EXPECT_EQ(PhotoWatermark::BoxSize(2400, 1080, settings), (Size{528, 86}));  // 86.4 -> 86
  EXPECT_EQ(PhotoWatermark::BoxSize(9600, 4320, settings), (Size{2112, 346}));  // x4 keeps the share (345.6)

  PhotoWatermarkSettings halves;
  halves.sizePercent = {0.5f, 0.5f};
  EXPECT_EQ(PhotoWatermark::BoxSize(21, 25, halves), (Size{10, 12})) << "10.5 and 12.5 round to even";

  PhotoWatermarkSettings tiny;
  // A thousandth of 2400 x 1080 is about 2 x 1, which is raised to the minimum of 8 x 8. The
  // photo's own size wins over that minimum.
  tiny.sizePercent = {0.001f, 0.001f};
  EXPECT_EQ(PhotoWatermark::BoxSize(2400, 1080, tiny), (Size{8, 8}));
  EXPECT_EQ(PhotoWatermark::BoxSize(5, 6, tiny), (Size{5, 6})) << "never larger than the photo";

  PhotoWatermarkSettings huge;
  huge.sizePercent = {3, 3};
  EXPECT_EQ(PhotoWatermark::BoxSize(100, 50, huge), (Size{100, 50}));
}

TEST(PhotoWatermarkTest, EveryPositionPutsTheBoxAtItsCornerOrEdge) {
  // y counts from the bottom, so a top box sits at 1080 - 86 - 32 = 962 and a bottom one at 32.
  // Left is the margin of 72, right is 1872 - 72 = 1800 and centre is half the free width, 936. A
  // value outside the enum, here 17, lands at the bottom centre.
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
  // Unclamped, the origin would be 2400 - 528 - 2160 = -288 and 1080 - 86 - 1026 = -32.
  EXPECT_EQ(PhotoWatermark::Origin(2400, 1080, box, settings), (Point{0, 0}));
  settings.position = LogoPosition::BottomLeft;
  // Here the margins themselves, 2160 and 1026, lie past the free space of 1872 and 994, so the
  // box stops at the far edges.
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
  // A part counts only when it is switched on and has content: a sprite that is set, or text that
  // isn't empty. One such part is enough, but the opacity must also be above 0.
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
  // Requests come down to 1, 2 or 4, then halve until the box times the factor fits the limit on
  // both sides. 1025 x 4 = 4100 is too wide, so 2 is used; 2049 x 2 = 4098 is too wide as well, so
  // 1 is. Factor 1 is the floor, even for a box of 8000 that is over the limit by itself.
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

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "photo/PhotoStamp.h"
#include "support/EngineTest.h"

namespace {

class PhotoWatermarkRigTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    owner = engine::GameObject::Create("Photo Taker");
    watermark = std::make_unique<PhotoWatermark>(owner->transform());
  }
  void TearDown() override {
    // Released before the base fixture is torn down, because the watermark works with engine
    // objects.
    watermark.reset();
    EngineTest::TearDown();
  }
  engine::GameObject* owner = nullptr;
  std::unique_ptr<PhotoWatermark> watermark;
};

// The logo's coverage in the two renders of a stamp, per box pixel.
std::vector<float> Coverages(const PhotoStamp& stamp, const std::vector<uint8_t>& photoBefore, int photoWidth) {
  // Applied over a mid-grey photo at opacity 1, a pixel changes exactly where the logo covers it.
  std::vector<uint8_t> photo = photoBefore;
  stamp.ApplyTo(photo, photoWidth, 4);
  std::vector<float> changed;
  for (int r = 0; r < stamp.height(); ++r)
    for (int c = 0; c < stamp.width(); ++c) {
      // Finds the pixel's red byte in the photo from the box origin, with four bytes a pixel.
      const size_t i = (static_cast<size_t>(stamp.originY() + r) * photoWidth + stamp.originX() + c) * 4;
      changed.push_back(std::abs(photo[i] - photoBefore[i]) / 255.0f);
    }
  return changed;
}

TEST_F(PhotoWatermarkRigTest, TheTextLogoIsRenderedOffScreenAndCoversOnlyItsLetters) {
  PhotoWatermarkSettings settings;
  settings.textColor = engine::Color::white();
  const auto stamp = watermark->Prepare(2400, 1080, settings);
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->width(), 528);
  EXPECT_EQ(stamp->height(), 86);
  EXPECT_EQ(stamp->originX(), 1800);
  EXPECT_EQ(stamp->originY(), 32);

  engine::GameObject* rig = watermark->rig();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->name(), "Photo Watermark Rig");
  EXPECT_FALSE(rig->activeSelf()) << "only active while it renders";
  EXPECT_EQ(rig->transform()->parent(), owner->transform());
  auto* camera = rig->GetComponentInChildren<engine::render::Camera>(true);
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->enabled());
  // The camera's mask 1 << 5 matches the rig's layer 5, so it draws that layer and no other.
  EXPECT_EQ(camera->cullingMask, 1 << 5);
  EXPECT_EQ(rig->layer(), 5);

  const std::vector<uint8_t> grey(2400 * 1080 * 4, 100);
  const std::vector<float> covered = Coverages(*stamp, grey, 2400);
  int full = 0, none = 0;
  for (float c : covered) {
    // Full white over grey 100 changes a byte by only 155, or 0.61 of 255, so a value above 0.5
    // already means more than 80% cover.
    if (c > 0.5f) ++full;
    if (c == 0) ++none;
  }
  EXPECT_GT(full, 528 * 86 / 10) << "the letters";
  EXPECT_GT(none, 528 * 86 / 3) << "between and around them the photo shows";
  // The letters fill the box's width and are centred in its height: its middle row has ink, its
  // bottom row has none.
  EXPECT_GT(*std::max_element(covered.begin() + 43 * 528, covered.begin() + 44 * 528), 0.5f);
  // Stamp rows run bottom first, so the first 528 values are the bottom row, while the row checked
  // above, 43 of 86, is in the middle.
  EXPECT_EQ(*std::max_element(covered.begin(), covered.begin() + 528), 0);
}

TEST_F(PhotoWatermarkRigTest, ATintedSpriteFillsItsShareOfTheBoxAndIsHalfAsStrongAtHalfOpacity) {
  auto texture = std::make_shared<engine::render::Texture2D>(4, 4);
  texture->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(255, 255, 255, 255)));
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rect = engine::Rect(0, 0, 4, 4);
  sprite->texture = texture;
  PhotoWatermarkSettings settings;
  settings.sprite = sprite;
  settings.spriteColor = engine::Color(1, 0, 0, 1);
  settings.useText = false;
  settings.opacity = 0.5f;
  settings.position = LogoPosition::TopLeft;
  const auto stamp = watermark->Prepare(400, 200, settings);
  ASSERT_NE(stamp, nullptr);
  // The box is 88 x 16 (400 x 0.22 and 200 x 0.08), and margins of 3% give 12 and 6.
  EXPECT_EQ(stamp->originX(), 12);
  EXPECT_EQ(stamp->originY(), 200 - 16 - 6);
  std::vector<uint8_t> photo(400 * 200 * 4, 100);
  stamp->ApplyTo(photo, 400, 4);
  // The square sprite keeps its aspect in the middle of the 88 x 16 box.
  const auto at = [&](int x, int y) { return &photo[(static_cast<size_t>(y) * 400 + x) * 4]; };
  const uint8_t* centre = at(12 + 44, 200 - 16 - 6 + 8);
  EXPECT_EQ(centre[0], 177) << "red at half strength: 0.5 x 255 + 0.5 x 100";
  // The red tint leaves no green in the sprite: 0.5 x 0 + 0.5 x 100 = 50.
  EXPECT_EQ(centre[1], 50);
  EXPECT_EQ(centre[3], 100) << "alpha unchanged";
  // The fitted sprite is 16 wide and starts (88 - 16) / 2 = 36 columns into the box, so column 2
  // is empty.
  EXPECT_EQ(at(12 + 2, 200 - 16 - 6 + 8)[0], 100) << "beside the square the photo shows";
}

TEST_F(PhotoWatermarkRigTest, NothingToDrawBuildsNoRigAndDisposeRemovesIt) {
  PhotoWatermarkSettings nothing;
  nothing.useText = false;
  // The first call has no logo to draw and the second a photo of no width; neither gets as far as
  // making a rig.
  EXPECT_EQ(watermark->Prepare(2400, 1080, nothing), nullptr);
  EXPECT_EQ(watermark->Prepare(0, 1080, PhotoWatermarkSettings{}), nullptr);
  EXPECT_EQ(watermark->rig(), nullptr);
  ASSERT_NE(watermark->Prepare(640, 360, PhotoWatermarkSettings{}), nullptr);
  // Watches the rig after Dispose has let go of it; the check that it's gone comes after a frame
  // step.
  engine::Ref<engine::GameObject> rig(watermark->rig());
  watermark->Dispose();
  EXPECT_EQ(watermark->rig(), nullptr);
  harness.Step();
  EXPECT_FALSE(rig);
}

}  // namespace
