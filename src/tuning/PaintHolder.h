#pragma once

#include <cstdint>

#include "engine/math/Color.h"

/// A paint: main and second colour as channels 0 to 255 and the paint type index.
struct PaintHolder {
  std::int32_t r = 255, g = 255, b = 255;
  std::int32_t r2 = 255, g2 = 255, b2 = 255;
  std::int32_t t = 0;

  PaintHolder() = default;
  PaintHolder(const engine::Color& color, int type) : PaintHolder(color, color, type) {}
  PaintHolder(const engine::Color& color, const engine::Color& color2, int type);

  /// value x 255 truncated toward zero (saturating; NaN gives 0).
  static std::int32_t ToInt(float value);
  static float ToFloat(std::int32_t value) { return static_cast<float>(value) / 255.0f; }

  engine::Color Color() const { return {ToFloat(r), ToFloat(g), ToFloat(b), 1}; }
  engine::Color Color2() const { return {ToFloat(r2), ToFloat(g2), ToFloat(b2), 1}; }
  /// Channels held within 0 to 255 and the type within the table, for values from other players.
  PaintHolder Clamped(int typeCount) const;

  friend bool operator==(const PaintHolder&, const PaintHolder&) = default;

  template <class V>
  void Fields(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("r2", r2);
    v("g2", g2);
    v("b2", b2);
    v("t", t);
  }
};
