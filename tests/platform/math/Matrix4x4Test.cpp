/*
 * Checks 4x4 transforms: how translation, rotation and scale combine, products and inverses, and
 * the perspective divide. Matrices act on column vectors, so in a * b the right-hand one is
 * applied first. Points take the translation and directions do not.
 */
#include "engine/math/Matrix4x4.h"

#include "MathTestUtil.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward (0, 0, 1) is scaled to (0, 0, 2), turned about y to (2, 0, 0), then moved by (1, 2,
  // 3).
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), {3, 2, 3}));
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward()), {3, 2, 3}));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), {2, 0, 0}));
  Quaternion q = Quaternion::Euler(20, 30, 40);
  Vector3 v(1, -2, 0.5f);
  EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v));
  EXPECT_EQ(Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), Vector3::one()), Matrix4x4::identity());
}

TEST(Matrix4x4Test, ProductInverseAndTranspose) {
  Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
  Matrix4x4 b = Matrix4x4::TRS({-4, 0, 2}, Quaternion::Euler(-50, 5, 80), {0.5f, 1, 1});
  Vector3 p(0.3f, -1, 2);
  // The tolerance is wider than the default because rounding errors add up over several products.
  EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
  Matrix4x4 id = a * a.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
  EXPECT_TRUE(Near(a.inverse().MultiplyPoint(a.MultiplyPoint(p)), p, 1e-4f));
  // Rotation and translation leave the determinant alone, so it is the product of the scales, 1 *
  // 2 * 3.
  EXPECT_NEAR(a.determinant(), 6.0f, 1e-4f);
  Matrix4x4 t = a.transpose();
  EXPECT_EQ(t(0, 3), a(3, 0));
  EXPECT_EQ(t(2, 1), a(1, 2));
  EXPECT_EQ(t.transpose(), a);
  // A zero scale cannot be undone; the inverse of such a matrix is the zero matrix.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity();
  m.SetRow(3, Vector4(0, 0, 1, 0));  // w = z
  // Here w = 2, so every component is halved; MultiplyPoint3x4 ignores the last row and does not
  // divide.
  EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 2}), {2, 4, 2}));
  // With z = 0, w is 0 as well, and the point comes back undivided instead of infinite.
  EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 0}), {2, 4, 0}));
  EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 1, 0));
  EXPECT_EQ(m.GetColumn(2), Vector4(0, 0, 1, 1));
}
