#include "engine/math/Quaternion.h"

#include "MathTestUtil.h"

using engine::Quaternion;
using engine::Vector3;

TEST(QuaternionTest, EulerRotatesZThenXThenY) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      // x before y: forward goes down first, then the yaw leaves it down.
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      // z before y: up goes left first, then the yaw turns left into forward.
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
      // z before x: right goes up first, then the pitch turns up into forward.
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler;
  }
}

TEST(QuaternionTest, ProductAppliesRightFactorFirst) {
  const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-45, 170, 5),
                                  Quaternion::AngleAxis(33, {1, 2, 3}), Quaternion::identity()};
  const Vector3 vectors[] = {{1, 2, 3}, Vector3::forward(), {-4, 0.5f, 2}};
  for (const auto& a : rotations)
    for (const auto& b : rotations)
      for (const auto& v : vectors) EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f)) << a << b << v;
  // Euler itself is the product yaw * pitch * roll.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) *
                                                              Quaternion::Euler(0, 0, 50)));
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 euler, expected;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},     {{0, 0, 0}, {0, 0, 0}},         {{-30, 200, 10}, {330, 200, 10}},
      {{350, 45, 270}, {350, 45, 270}}, {{0, -90, 0}, {0, 270, 0}},     {{45, 0, 0}, {45, 0, 0}},
      {{0, 720, 0}, {0, 0, 0}},         {{89, 10, 20}, {89, 10, 20}},
  };
  for (const auto& c : cases) {
    Vector3 e = Quaternion::Euler(c.euler).eulerAngles();
    // 360 and 0 are the same angle; the wrap must pick 0.
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    Vector3 d(std::fmod(e.x - c.expected.x + 540.0f, 360.0f) - 180.0f,
              std::fmod(e.y - c.expected.y + 540.0f, 360.0f) - 180.0f,
              std::fmod(e.z - c.expected.z + 540.0f, 360.0f) - 180.0f);
    EXPECT_TRUE(Near(d, Vector3::zero(), 2e-3f)) << c.euler << " -> " << e;
  }
  // At the pole the angles are not unique, but they must describe the same rotation.
  Quaternion pole = Quaternion::Euler(90, 30, 40);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(pole.eulerAngles()), pole, 1e-4f)) << pole.eulerAngles();
}

TEST(QuaternionTest, LookRotationPointsForwardAlongDirection) {
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::LookRotation({1, 0, 1}).eulerAngles(), {0, 45, 0}, 1e-3f));
  Quaternion q = Quaternion::LookRotation({0, 0, 1}, {1, 0, 0});
  EXPECT_TRUE(Near(q * Vector3::up(), Vector3::right()));
  // Straight up with the default up: forward still lands on the direction and nothing is NaN.
  Quaternion up = Quaternion::LookRotation(Vector3::up());
  EXPECT_TRUE(Near(up * Vector3::forward(), Vector3::up()));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpLerpAndRotateTowards) {
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // The negated quaternion is the same rotation: the short way is still 45 degrees.
  Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200), b));
}

TEST(QuaternionTest, FromToInverseAndAngleAxis) {
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()) * Vector3::forward(),
                   Vector3::right()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::forward(),
                   Vector3::back()));
  EXPECT_TRUE(Near(Quaternion::FromToRotation({0, 2, 0}, {0, 0, 5}) * Vector3::up(), Vector3::forward()));
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0)));
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
  float degrees;
  Vector3 axis;
  Quaternion::AngleAxis(70, {1, 1, 0}).ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
}
