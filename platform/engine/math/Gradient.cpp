/*
 * Keeps colour and alpha keys in two independent lists and samples them at a given time. SetKeys
 * establishes the time order that Sample relies on. Evaluate runs Sample once per list with the
 * shared mode and joins both results.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Finds the segment around t in keys sorted by time and returns its end points and blend factor.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
             Value (*lerp)(const Value&, const Value&, float)) {
  if (keys.empty()) return fallback;
  // The negated test also sends a NaN time to the first key.
  if (!(t > keys.front().time)) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  // Both ends are handled above, so the loop stops at a key not earlier than t, with an earlier
  // key before it. Times 0, 0.5, 1 and t 0.7 give keys 1 and 2 with f 0.4.
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  if (mode == GradientMode::Fixed) return get(b);
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  return lerp(get(a), get(b), f);
}

Color LerpColor(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
float LerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient::Gradient() { SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Stability matters for keys sharing a time: the first given ends the segment before it, the
  // last given starts the segment after.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  Color c = Sample(colorKeys_, time, mode_, Color::white(), [](const GradientColorKey& k) { return k.color; },
                   &LerpColor);
  // Replaces whatever alpha the colour keys carried.
  c.a = Sample(alphaKeys_, time, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; }, &LerpFloat);
  return c;
}

}  // namespace engine
