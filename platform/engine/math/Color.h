#pragma once

#include <algorithm>

namespace engine {

/// A linear RGBA colour with float channels, nominally 0..1 (HDR values above 1 allowed).
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  /// The engine's yellow is slightly orange.
  static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  /// Colour from hue, saturation and value, each 0..1 (hue wraps). With hdr false the channels are clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
  /// Hue, saturation and value (each 0..1) of the colour's red, green and blue.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  /// Channel-wise interpolation with t clamped to [0,1].
  static Color Lerp(const Color& a, const Color& b, float t);
  static Color LerpUnclamped(const Color& a, const Color& b, float t);

  /// Perceived brightness of red, green and blue.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return std::max(std::max(r, g), b); }

  friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  /// Multiplies all four channels.
  friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
  friend constexpr Color operator*(float k, const Color& x) { return x * k; }
  friend constexpr Color operator/(const Color& x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
  /// The engine's equality, as for a four-component vector: the difference is shorter than 1e-5.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-5f * 1e-5f;
  }
  /// Bit-for-bit channel comparison.
  constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  friend constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

}  // namespace engine
