#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

/// An RGBA colour with one byte per channel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  /// Each channel clamped to 0..1, scaled to 0..255 and rounded half to even; NaN becomes 0.
  explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

 private:
  static uint8_t ToByte(float f) {
    if (!(f > 0)) return 0;
    if (f >= 1) return 255;
    return static_cast<uint8_t>(std::nearbyint(f * 255.0f));
  }
};

}  // namespace engine
