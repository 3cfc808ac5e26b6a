/*
 * Feeds hand-placed rectangles to the static layout functions and checks which index, if any,
 * comes next in a direction, then checks how far a scroll view must move to show an item. Find
 * prefers a narrow cone and falls back to a wider one; the single cone and half-plane searches are
 * also called directly. The tests share no state, so their order does not matter.
 */
#include "ui/UiSpatialLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/UiScroll.h"

using engine::Rect;
using engine::Vector2;

namespace {

constexpr Vector2 kRight{1, 0};
constexpr Vector2 kUp{0, 1};

// A 2 x 2 box centred on the point, small enough to share no lane with its neighbours.
Rect Box(float x, float y) { return {x - 1, y - 1, 2, 2}; }

Rect AtAngle(float degrees, float distance) {
  const float radians = degrees * 3.14159265f / 180.0f;
  return Box(distance * std::cos(radians), distance * std::sin(radians));
}

struct FindCase {
  const char* what;
  std::vector<Rect> rects;
  Vector2 axis;
  int excluded;
  int expected;
};

// The score is the distance ahead plus twice the distance sideways: (100, 40) gives 100 + 2 x 40 =
// 180. The tall box centred on (100, 10) overlaps the origin's row, so it scores 100 and beats 90
// + 2 x 12 = 114; with its sideways part it would score 120 and lose. The cone comes before the
// score: 30 degrees at 200 scores about 373 and still beats 50 degrees at 100 with about 217.
TEST(UiSpatialLayoutTest, NearestAheadWinsWithSidewaysCountingDouble) {
  const Rect origin = Box(0, 0);
  const FindCase cases[] = {
      {"scores 180 and 120", {Box(100, 40), Box(100, 10)}, kRight, -1, 1},
      {"the same row counts no lateral", {Box(90, 12), Rect{95, -20, 10, 60}}, kRight, -1, 1},
      {"behind and level are skipped", {Box(-50, 0), Box(0, 0), Box(0, 30)}, kRight, -1, UiSpatialLayout::None},
      {"the excluded index is skipped", {Box(10, 0), Box(60, 0)}, kRight, 0, 1},
      {"equal scores keep the earlier", {Box(100, 10), Box(100, -10)}, kRight, -1, 0},
      {"up is y growing", {Box(0, -40), Box(5, 40)}, kUp, -1, 1},
      {"50 degrees only in the wide cone", {AtAngle(50, 100)}, kRight, -1, 0},
      {"the narrow cone wins over a better wide score", {AtAngle(50, 100), AtAngle(30, 200)}, kRight, -1, 1},
      {"70 degrees is never found", {AtAngle(70, 100)}, kRight, -1, UiSpatialLayout::None},
  };
  for (const auto& c : cases) EXPECT_EQ(UiSpatialLayout::Find(c.rects, origin, c.axis, c.excluded), c.expected) << c.what;

  const std::vector<Rect> wide{AtAngle(50, 100)};
  EXPECT_EQ(UiSpatialLayout::FindInCone(wide, origin, kRight, -1, UiSpatialLayout::NarrowCone), UiSpatialLayout::None);
  EXPECT_EQ(UiSpatialLayout::FindInHalfPlane(std::vector<Rect>{AtAngle(80, 100)}, origin, kRight, -1), 0);
}

// Touching edges do not count as overlap: y 9 to 19 shares a lane with 0 to 10, y 10 to 20 does
// not.
TEST(UiSpatialLayoutTest, LanesAreOpenIntervalsAcrossTheMove) {
  const Rect a{0, 0, 10, 10};
  EXPECT_TRUE(UiSpatialLayout::SharesLane(a, Rect{50, 9, 10, 10}, kRight));
  EXPECT_FALSE(UiSpatialLayout::SharesLane(a, Rect{50, 10, 10, 10}, kRight));
  EXPECT_TRUE(UiSpatialLayout::SharesLane(a, Rect{-9, 50, 10, 10}, kUp));
  EXPECT_FALSE(UiSpatialLayout::SharesLane(a, Rect{10, 50, 10, 10}, kUp));
}

struct AxisCase {
  const char* what;
  float viewMin, viewMax, itemMin, itemMax, contentMin, contentMax;
  float expected;
};

// The offset is what the content has to move by. An item from -60 to -40 in a view starting at 0
// needs 60, but content starting at -30 can give only 30. Content of length 100.5 in a view of 100
// counts as fitting, while 100.75 scrolls.
TEST(UiScrollTest, ItemsScrollIntoViewWithoutPassingTheContentsEnds) {
  const AxisCase cases[] = {
      {"inside needs nothing", 0, 100, 20, 40, -200, 100, 0},
      {"below the view moves up", 0, 100, -60, -40, -200, 100, 60},
      {"above the view moves down", 0, 100, 90, 120, -50, 300, -20},
      {"held at the content's end", 0, 100, -60, -40, -30, 100, 30},
      {"content fitting within 0.5", 0, 100, -60, -40, -0.25f, 100.25f, 0},
      {"content just too long", 0, 100, -60, -40, -0.75f, 100, 0.75f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(UiScroll::Axis(c.viewMin, c.viewMax, c.itemMin, c.itemMax, c.contentMin, c.contentMax), c.expected)
        << c.what;
  // The item also lies 50 to the left of the view, but horizontal scrolling is off, so x stays 0
  // while y gets its 60.
  const Vector2 offset = UiScroll::ComputeOffset(false, true, Rect{0, 0, 100, 100}, Rect{-50, -60, 20, 20},
                                                 Rect{-300, -200, 500, 300});
  EXPECT_EQ(offset, (Vector2{0, 60}));
}

}  // namespace
