/*
 * Checks arithmetic, lengths, directions and comparisons of the vector types, and the comparisons
 * of Color and Quaternion, against values worked out by hand. Many checks use the types' own ==,
 * which forgives a difference of about 1e-5, and others use Near or the float macros. The
 * EqualityTest cases pin that tolerance itself, so the == checks in the other tests rest on them.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "MathTestUtil.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TEST(Vector3Test, ArithmeticAndProducts) {
  Vector3 a(1, 2, 3), b(4, -5, 6);
  EXPECT_EQ(a + b, Vector3(5, -3, 9));
  EXPECT_EQ(a - b, Vector3(-3, 7, -3));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1, 1.5f));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  // 1 * 4 + 2 * -5 + 3 * 6 = 12.
  EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 12.0f);
  // Left-handed basis: right x up = forward.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
  // c goes from a to a + b, back to b, then to 2b, so the one check at the end covers all three
  // compound operators.
  Vector3 c = a;
  c += b;
  c -= a;
  c *= 2;
  EXPECT_EQ(c, b * 2.0f);
  EXPECT_NE(a, b);
}

TEST(Vector3Test, LengthsAndDirections) {
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
  EXPECT_TRUE(Near(Vector3(0, 0, 7).normalized(), Vector3::forward()));
  // A length of 1e-6 is too short to give a direction, so the result is zero and not a unit
  // vector.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
  // t is clamped to 1, so the result stops at the end point instead of running on to (20, 40, 60).
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2.0f), Vector3(10, 20, 30));
  // The length is 10 and the limit 5, so the vector is halved; the shorter one below stays as it
  // is.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({6, 8, 0}, 5), {3, 4, 0}));
  EXPECT_EQ(Vector3::ClampMagnitude({1, 1, 0}, 5), Vector3(1, 1, 0));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  // The step of 3 is longer than the distance of 1, so the result lands on the target and does not
  // overshoot.
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
  // A zero vector has no direction; the answer is 0, not a NaN from dividing by its length.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2, and 2
  // * (0, 2, 0) is (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), {3, 0, 5}));
}

TEST(Vector2And4Test, BasicOperations) {
  EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
  EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
  EXPECT_EQ(2.0f * Vector2(1, 2), Vector2(2, 4));
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4).ToVector3(), {0, 4, 0}));
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).ToVector3(), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
}

// Game code compares poses and colours with ==, which the engine makes tolerant of rounding.
TEST(EqualityTest, OperatorIsApproximateAndEqualsIsExact) {
  // The tolerance of == lies between these two. Float rounding near 4 is below 5e-7, so adding
  // them to the components does not carry either across it.
  const float below = 9e-6f, above = 1.1e-5f;
  struct Case {
    const char* what;
    bool nearEqual, farEqual, exactNear;
  };
  const Case cases[] = {
      {"Vector2", Vector2(1, 2) == Vector2(1 + below, 2), Vector2(1, 2) == Vector2(1 + above, 2),
       Vector2(1, 2).Equals(Vector2(1 + below, 2))},
      {"Vector3", Vector3(1, 2, 3) == Vector3(1, 2 + below, 3), Vector3(1, 2, 3) == Vector3(1, 2 + above, 3),
       Vector3(1, 2, 3).Equals(Vector3(1, 2 + below, 3))},
      {"Vector4", Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + below), Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + above),
       Vector4(1, 2, 3, 4).Equals(Vector4(1, 2, 3, 4 + below))},
      {"Color", engine::Color(1, 0.5f, 0, 1) == engine::Color(1, 0.5f + below, 0, 1),
       engine::Color(1, 0.5f, 0, 1) == engine::Color(1, 0.5f + above, 0, 1),
       engine::Color(1, 0.5f, 0, 1).Equals(engine::Color(1, 0.5f + below, 0, 1))},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.nearEqual) << c.what;
    EXPECT_FALSE(c.farEqual) << c.what;
    EXPECT_FALSE(c.exactNear) << c.what;
  }
  // The difference's length counts, not each component on its own.
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(8e-6f, 8e-6f, 0));
  // The length is sqrt(2) * 8e-6, about 1.13e-5, though each component alone is under the
  // tolerance.
  EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(8e-6f, 8e-6f, 0));
}

TEST(EqualityTest, QuaternionsCompareByTheirDotProduct) {
  using engine::Quaternion;
  Quaternion a = Quaternion::Euler(10, 20, 30);
  // For unit quaternions the dot product is the cosine of half the angle between them. A hundredth
  // of a degree gives about 1 - 4e-9, which a float cannot tell from 1, while half a degree gives
  // about 1 - 9.5e-6 and must compare unequal.
  EXPECT_TRUE(a == Quaternion::Euler(10, 20, 30.01f)) << "a hundredth of a degree apart";
  EXPECT_FALSE(a == Quaternion::Euler(10, 20, 30.5f));
  EXPECT_FALSE(a == Quaternion(-a.x, -a.y, -a.z, -a.w)) << "the negated quaternion has a dot product of -1";
  EXPECT_FALSE(a.Equals(Quaternion::Euler(10, 20, 30.01f)));
  EXPECT_TRUE(a.Equals(a));
}
