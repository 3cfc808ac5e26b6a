/*
 * Checks the edge rules and growth of 2D rectangles and 3D boxes. The two differ at the border: a
 * Rect excludes its maximum edge and does not overlap a neighbour it merely touches, while Bounds
 * include their faces and do intersect on contact.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

#include "MathTestUtil.h"

using engine::Bounds;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(RectTest, EdgesContainsAndOverlaps) {
  Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.max(), Vector2(5, 8));
  EXPECT_EQ(r.center(), Vector2(3, 5));
  EXPECT_TRUE(r.Contains({1, 2}));
  EXPECT_FALSE(r.Contains({5, 3}));
  EXPECT_FALSE(r.Contains({0.9f, 3}));
  EXPECT_TRUE(r.Overlaps(Rect(4, 7, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // touching edge
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  // A negative size runs backwards from the corner, so min is (5 - 4, 8 - 6).
  Rect flipped(5, 8, -4, -6);
  EXPECT_EQ(flipped.min(), Vector2(1, 2));
}

TEST(BoundsTest, GrowContainAndIntersect) {
  // Built from the centre and the full size; the extents are half of it.
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(5, 2, 3));
  // Growing moves the centre too: x now spans -1 to 5, with its middle at 2.
  EXPECT_EQ(b.center, Vector3(2, 0, 0));
  b.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
  EXPECT_EQ(b.max(), Vector3(5, 11, 3));
  EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
  EXPECT_FALSE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  Bounds box({0, 0, 0}, {2, 2, 2});
  // Each axis is clamped on its own, so a point inside comes back unchanged.
  EXPECT_EQ(box.ClosestPoint({5, 0.5f, -7}), Vector3(1, 0.5f, -1));
  EXPECT_EQ(box.ClosestPoint({0.2f, 0.1f, 0}), Vector3(0.2f, 0.1f, 0));
  EXPECT_FLOAT_EQ(box.SqrDistance({4, 0, 0}), 9.0f);
  // The amount is added to the whole size, so each face moves out by 1.
  box.Expand(2);
  EXPECT_EQ(box.size(), Vector3(4, 4, 4));
}
