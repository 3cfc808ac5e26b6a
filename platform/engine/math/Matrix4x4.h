#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 transform matrix acting on column vectors; stored column by column like the engine's.
struct Matrix4x4 {
  /// Element (row r, column c) is m[c * 4 + r].
  std::array<float, 16> m{};

  static Matrix4x4 zero() { return {}; }
  static Matrix4x4 identity();
  /// Translation * rotation * scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);

  float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
  float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
  Vector4 GetColumn(int column) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int column, const Vector4& v);
  void SetRow(int row, const Vector4& v);

  /// Transforms a point with the full matrix and divides by the resulting w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  /// Transforms a point by an affine matrix (ignores the last row).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  /// Transforms a direction: rotation and scale, no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;
  /// The inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const { return *this == identity(); }

  /// Applies b first, then a.
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

}  // namespace engine
