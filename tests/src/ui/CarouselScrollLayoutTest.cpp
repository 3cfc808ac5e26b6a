#include "ui/CarouselScrollLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/AnimationCurve.h"

using CarouselScroll::CarouselLayoutSettings;
using CarouselScroll::CarouselPlacement;
using CarouselScroll::CarouselScrollLayout;

namespace {

// The carousel's own default: 0.6 at the edges, 1 at the focus, flat tangents.
const engine::AnimationCurve kScaleCurve({{0, 0.6f}, {0.5f, 1.0f}, {1, 0.6f}});

CarouselLayoutSettings Row(float viewport = 400) {
  CarouselLayoutSettings settings;
  settings.ViewportSize = viewport;
  settings.Focus = 0.5f;
  settings.Spacing = 20;
  settings.Iterations = 5;
  settings.ScaleCurve = &kScaleCurve;
  return settings;
}

struct Expected {
  int index;
  float centre;
  float scale;
};

TEST(CarouselScrollLayoutTest, FiveItemsSolveToTheWorkedRow) {
  const std::vector<float> sizes(5, 100);
  const struct {
    float scroll;
    float pitch;
    std::vector<Expected> placed;
  } cases[] = {
      {2.0f, 108.7f, {{0, -197.4f, 0.601f}, {1, -108.7f, 0.774f}, {2, 0, 1}, {3, 108.7f, 0.774f}, {4, 197.4f, 0.601f}}},
      // Item 0 lies wholly past the left edge and is left out.
      {2.5f, 112.3f, {{1, -154.9f, 0.652f}, {2, -56.2f, 0.923f}, {3, 56.2f, 0.923f}, {4, 154.9f, 0.652f}}},
  };
  for (const auto& c : cases) {
    std::vector<CarouselPlacement> placed;
    EXPECT_NEAR(CarouselScrollLayout::Solve(sizes, c.scroll, Row(), placed), c.pitch, 0.1f) << c.scroll;
    ASSERT_EQ(placed.size(), c.placed.size()) << c.scroll;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].Index, c.placed[i].index) << c.scroll;
      EXPECT_NEAR(placed[i].Center, c.placed[i].centre, 0.1f) << c.scroll << " item " << placed[i].Index;
      EXPECT_NEAR(placed[i].Scale, c.placed[i].scale, 0.002f) << c.scroll << " item " << placed[i].Index;
      EXPECT_FLOAT_EQ(placed[i].ScaledSize, 100 * placed[i].Scale);
      EXPECT_FLOAT_EQ(placed[i].NormalizedPosition, placed[i].Center / 400 + 0.5f);
      EXPECT_FLOAT_EQ(placed[i].DistanceFromFocus, static_cast<float>(placed[i].Index) - c.scroll);
    }
  }
}

TEST(CarouselScrollLayoutTest, ItemsOfTheirOwnSizesKeepTheirGapsAndTheCullMarginWidensTheReach) {
  CarouselLayoutSettings flat = Row(600);
  flat.ScaleCurve = nullptr;
  std::vector<CarouselPlacement> placed;
  // Gaps are spacing plus the two half sizes: 20 + 25 + 100 between 0 and 1, 20 + 100 + 15 next.
  EXPECT_FLOAT_EQ(CarouselScrollLayout::Solve({50, 200, 30, 80}, 0, flat, placed), 145);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(placed[1].Center, 145);
  EXPECT_FLOAT_EQ(placed[2].Center, 280);
  flat.CullMargin = 100;
  CarouselScrollLayout::Solve({50, 200, 30, 80}, 0, flat, placed);
  EXPECT_EQ(placed.size(), 4u);
}

TEST(CarouselScrollLayoutTest, EdgeCountsAndOverscroll) {
  std::vector<CarouselPlacement> placed{{}};
  EXPECT_EQ(CarouselScrollLayout::Solve({}, 0, Row(), placed), 1);
  EXPECT_TRUE(placed.empty());
  EXPECT_EQ(CarouselScrollLayout::Solve({100, 100}, 0, Row(0), placed), 1);
  EXPECT_TRUE(placed.empty());

  // One item moves off the focus by its own pitch per item of scroll and is never culled.
  CarouselLayoutSettings flat = Row();
  flat.ScaleCurve = nullptr;
  EXPECT_FLOAT_EQ(CarouselScrollLayout::Solve({100}, -5, flat, placed), 120);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_FLOAT_EQ(placed[0].Center, 600);
  EXPECT_FLOAT_EQ(placed[0].DistanceFromFocus, 5);

  // Pulled half an item before the first: item 0 sits right of the focus.
  CarouselScrollLayout::Solve({100, 100, 100}, -0.5f, flat, placed);
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed[0].Index, 0);
  EXPECT_FLOAT_EQ(placed[0].Center, 60);

  // A negative size counts as none; a gap never drops below one unit.
  EXPECT_EQ(CarouselScrollLayout::SizeOf({-5}, 0), 0);
  flat.Spacing = 0;
  EXPECT_EQ(CarouselScrollLayout::Gap({0, 0}, 0, 1, 1, flat), CarouselScrollLayout::MinAdvance);
}

TEST(CarouselScrollLayoutTest, CurvePositionPutsTheFocusOnTheMiddleOfTheCurve) {
  const struct {
    float normalized, focus;
    bool follow;
    float expected;
  } cases[] = {{0.25f, 0.25f, true, 0.5f}, {0.125f, 0.25f, true, 0.25f}, {0.625f, 0.25f, true, 0.75f},
               {0.25f, 0.25f, false, 0.25f}, {0.5f, 0, true, 0.75f},     {0.5f, 1, true, 0.25f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CarouselScrollLayout::ToCurvePosition(c.normalized, c.focus, c.follow), c.expected)
        << c.normalized << " focus " << c.focus;
  // The scale never drops below the floor.
  CarouselLayoutSettings settings = Row();
  settings.MinScale = 0.8f;
  EXPECT_FLOAT_EQ(CarouselScrollLayout::SampleScale(200, settings), 0.8f);
}

TEST(CarouselScrollLayoutTest, NearestPlacementStopsAtTheFirstItemUnderThePoint) {
  // Item 0 is wide enough to reach past item 1's centre.
  const std::vector<CarouselPlacement> placed{{0, -100, 1, 200}, {1, 0, 1, 20}, {2, 100, 1, 100}};
  const struct {
    float at;
    int expected;
  } cases[] = {{-60, 0}, {-45, 0}, {5, 1}, {30, 1}, {52, 2}, {400, 2}};
  for (const auto& c : cases) EXPECT_EQ(CarouselScrollLayout::FindNearest(placed, c.at), c.expected) << c.at;
  EXPECT_EQ(CarouselScrollLayout::FindNearest({}, 0), -1);
}

}  // namespace
