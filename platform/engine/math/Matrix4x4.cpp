/*
 * Builds, combines, inverts and applies 4x4 transforms. TRS is the common builder: it starts from
 * Rotate, scales the axis columns and writes the position into the last column, while Translate
 * and Scale call it with neutral values for the other parts. Points are multiplied as column
 * vectors with w 1, whereas directions skip the translation column. Both determinant and inverse
 * go through Cofactors, which computes in double to limit the rounding error of its long sums.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::identity() {
  // A new matrix is all zeros, so only the diagonal needs setting.
  Matrix4x4 r;
  r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Multiplying whole columns equals rotation * scale, so scaling acts along the object's own axes
  // before the rotation. Scaling rows instead would apply it after the rotation.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) { return TRS(position, Quaternion::identity(), Vector3::one()); }

// Expects a unit quaternion; any other length makes the result more than a pure rotation. For 90
// degrees about z, z and w are both about 0.7071, so zz and wz are 1 and the first column becomes
// (0, 1, 0): the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x = q.x * 2, y = q.y * 2, z = q.z * 2;
  float xx = q.x * x, yy = q.y * y, zz = q.z * z;
  float xy = q.x * y, xz = q.x * z, yz = q.y * z;
  float wx = q.w * x, wy = q.w * y, wz = q.w * z;
  Matrix4x4 r;
  r(0, 0) = 1 - (yy + zz);
  r(1, 0) = xy + wz;
  r(2, 0) = xz - wy;
  r(0, 1) = xy - wz;
  r(1, 1) = 1 - (xx + zz);
  r(2, 1) = yz + wx;
  r(0, 2) = xz + wy;
  r(1, 2) = yz - wx;
  r(2, 2) = 1 - (xx + yy);
  // Keeps the matrix affine, so points retain w 1 and TRS can add a translation.
  r(3, 3) = 1;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

// Column and row indices must be 0..3, since element access does no range check of its own. In a
// TRS matrix, column 3 holds the position and row 3 is (0, 0, 0, 1).
Vector4 Matrix4x4::GetColumn(int c) const { return {(*this)(0, c), (*this)(1, c), (*this)(2, c), (*this)(3, c)}; }
Vector4 Matrix4x4::GetRow(int r) const { return {(*this)(r, 0), (*this)(r, 1), (*this)(r, 2), (*this)(r, 3)}; }

void Matrix4x4::SetColumn(int c, const Vector4& v) {
  (*this)(0, c) = v.x;
  (*this)(1, c) = v.y;
  (*this)(2, c) = v.z;
  (*this)(3, c) = v.w;
}

void Matrix4x4::SetRow(int r, const Vector4& v) {
  (*this)(r, 0) = v.x;
  (*this)(r, 1) = v.y;
  (*this)(r, 2) = v.z;
  (*this)(r, 3) = v.w;
}

// The divide matters for projective matrices, whose last row makes w vary with the point; with a
// last row of (0, 0, 0, 1) the result matches MultiplyPoint3x4.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p, 1);
  float w = r.w == 0 ? 1.0f : 1.0f / r.w;  // a point at infinity keeps its direction instead of becoming NaN
  return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out column 3, which holds the translation. The result is not normalised, so scale changes
// its length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
  return r;
}

namespace {

// Cofactor expansion in double; returns the adjugate's determinant alongside.
double Cofactors(const Matrix4x4& a, double out[16]) {
  double s[16];
  // Index i is column i / 4, row i % 4: s[12] to s[14] are the translation of an affine matrix.
  for (int i = 0; i < 16; ++i) s[i] = a.m[static_cast<size_t>(i)];
  out[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
           s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
  out[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
           s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
  out[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
           s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
  out[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
            s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
  out[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
           s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
  out[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
           s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
  out[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
           s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
  out[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
            s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
  out[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
           s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
  out[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
           s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
  out[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
            s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
  out[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
            s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
  out[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
           s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
  out[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
           s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
  out[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
            s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
  out[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
            s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
  // Column 0 of the input times row 0 of the adjugate. That row sits at 0, 4, 8 and 12 because of
  // the column order.
  return s[0] * out[0] + s[1] * out[4] + s[2] * out[8] + s[3] * out[12];
}

}  // namespace

float Matrix4x4::determinant() const {
  // The cofactors are a by-product here; only the returned sum is used.
  double c[16];
  return static_cast<float>(Cofactors(*this, c));
}

Matrix4x4 Matrix4x4::inverse() const {
  double c[16];
  double det = Cofactors(*this, c);
  Matrix4x4 r;
  // Only an exact zero or a non-finite determinant yields the zero matrix; a nearly singular one
  // is still divided and can give very large entries. Callers can recognise failure by comparing
  // with zero().
  if (det == 0 || !std::isfinite(det)) return r;
  // For a scale of (2, 4, 5) the determinant is 40 and c[0] is 4 * 5 * 1 = 20, so the first entry
  // becomes 0.5.
  for (int i = 0; i < 16; ++i) r.m[static_cast<size_t>(i)] = static_cast<float>(c[i] / det);
  return r;
}

// Each element is row i of a times column j of b, so order matters: with a moving x by 3 and b
// doubling, a point at x 1 goes to 2 and then 5, while b * a takes it to 8.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r(i, j) = a(i, 0) * b(0, j) + a(i, 1) * b(1, j) + a(i, 2) * b(2, j) + a(i, 3) * b(3, j);
  return r;
}

// Keeps w as computed; MultiplyPoint relies on that for its divide.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
