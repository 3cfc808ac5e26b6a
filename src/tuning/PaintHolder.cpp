/*
 * Converts float colours into integer channels and bounds values from outside. The constructor
 * does not limit channels to 255: a component of 2.0 is held as 510 until Clamped is used.
 */
#include "tuning/PaintHolder.h"

#include <algorithm>
#include <cmath>
#include <limits>

PaintHolder::PaintHolder(const engine::Color& color, const engine::Color& color2, int type)
    : r(ToInt(color.r)), g(ToInt(color.g)), b(ToInt(color.b)), r2(ToInt(color2.r)), g2(ToInt(color2.g)),
      b2(ToInt(color2.b)), t(type) {}

std::int32_t PaintHolder::ToInt(float value) {
  // Single precision, as the painted values were made.
  float product = value * 255.0f;
  // NaN would pass through the clamp below, and casting it to an integer is undefined.
  if (std::isnan(product)) return 0;
  // A component of 0.5 gives 127.5 and is stored as 127.
  double scaled = std::trunc(static_cast<double>(product));
  constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(scaled, lo, hi));
}

PaintHolder PaintHolder::Clamped(int typeCount) const {
  auto channel = [](std::int32_t c) { return std::clamp<std::int32_t>(c, 0, 255); };
  PaintHolder held = *this;
  held.r = channel(r), held.g = channel(g), held.b = channel(b);
  held.r2 = channel(r2), held.g2 = channel(g2), held.b2 = channel(b2);
  // With no types the upper bound becomes 0 instead of -1, since clamp needs its low bound not
  // above its high one.
  held.t = std::clamp<std::int32_t>(t, 0, std::max(typeCount - 1, 0));
  return held;
}
