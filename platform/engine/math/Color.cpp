/*
 * Converts colours between RGB and hue, saturation and value, and blends them channel by channel;
 * both conversions split the hue circle into sixths.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c(v, v, v, 1);
  if (s != 0 && v != 0) {
    // Subtracting the floor wraps hue, so -0.25 acts as 0.75. For h 0.5, s 1, v 1, h6 is 3 and f
    // is 0, giving p 0, q 1 and the colour (0, 1, 1).
    float h6 = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(h6));
    float f = h6 - static_cast<float>(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round to h6 == 6; the modulo sends it to sector 0.
    switch (sector % 6) {
      case 0: c = {v, t, p, 1}; break;
      case 1: c = {q, v, p, 1}; break;
      case 2: c = {p, v, t, 1}; break;
      case 3: c = {p, q, v, 1}; break;
      case 4: c = {t, p, v, 1}; break;
      default: c = {v, p, q, 1}; break;
    }
  } else if (v == 0) {
    c = {0, 0, 0, 1};
  }
  if (!hdr) {
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
  }
  return c;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  float mx = std::max(std::max(rgb.r, rgb.g), rgb.b);
  float mn = std::min(std::min(rgb.r, rgb.g), rgb.b);
  float delta = mx - mn;
  v = mx;
  s = mx > 0 ? delta / mx : 0;
  // Greys have no hue, and leaving here avoids dividing by a zero delta.
  if (delta <= 0) {
    h = 0;
    return;
  }
  if (mx == rgb.r)
    h = (rgb.g - rgb.b) / delta;
  else if (mx == rgb.g)
    h = 2 + (rgb.b - rgb.r) / delta;
  else
    h = 4 + (rgb.r - rgb.g) / delta;
  h /= 6;
  // Magenta (1, 0, 1) arrives as -1/6 and becomes 5/6.
  if (h < 0) h += 1;
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
