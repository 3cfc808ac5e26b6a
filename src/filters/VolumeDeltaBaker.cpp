/*
 * Moves each parameter a look overrides from the scene's value toward the look, writing the result
 * into a runtime copy. Bake walks the parameter lists of the four components side by side and sets
 * the override flags; Combine then picks the arithmetic by the target's value type. Relative mode
 * adds the look's change against the default, or scales by it for colours, while absolute mode
 * blends straight toward the look. Pair supplies the base and default values, and when it fails
 * the look's own value is stored.
 */
#include "filters/VolumeDeltaBaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/VolumeParameters.h"

namespace Corvane::Drone::PostFX {

using namespace engine::render;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Stores through the parameter's own bounds, as its setter would.
void StoreFloat(VolumeParameter<float>& p, float v) {
  // The cast finds the bounded type at run time, because the caller holds only the plain
  // parameter; a direct write to value would skip the bounds.
  if (auto* c = dynamic_cast<ClampedFloatParameter*>(&p))
    c->Set(v);
  else if (auto* m = dynamic_cast<MinFloatParameter*>(&p))
    m->Set(v);
  else
    p.value = v;
}

void StoreInt(VolumeParameter<int>& p, int v) {
  if (auto* c = dynamic_cast<ClampedIntParameter*>(&p))
    c->Set(v);
  else
    p.value = v;
}

// Half to even, held inside the int range.
int RoundToInt(float v) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const float r = std::nearbyint(v);
  // The negated test also catches NaN, which becomes 0; casting NaN or an out-of-range float to
  // int is undefined.
  if (!(r > -2147483648.0f)) return r != r ? 0 : -2147483647 - 1;
  // As a float this limit is 2147483648, so whatever passes below it fits an int.
  if (r >= 2147483647.0f) return 2147483647;
  return static_cast<int>(r);
}

float Lerp(float base, float f, float t) { return base + (f - base) * t; }

// Returns false only when the target is not a V parameter, which tells Combine to try the next
// vector size. A filter of another type returns true and leaves the target as it was.
template <class V>
bool CombineVector(VolumeParameterBase* filter, VolumeParameterBase* base, VolumeParameterBase* defaults,
                   VolumeParameterBase* target, float k, float kc, bool absolute, float V::*const* members, int count) {
  auto* t = dynamic_cast<VolumeParameter<V>*>(target);
  if (!t) return false;
  auto* f = dynamic_cast<VolumeParameter<V>*>(filter);
  if (!f) return true;
  V b, d;
  // In relative mode a missing default fails too, even if the base was read.
  if (!VolumeDeltaBaker::Pair<V>(base, defaults, absolute, b, d)) {
    t->value = f->value;
    return true;
  }
  V out = f->value;
  for (int i = 0; i < count; ++i) {
    float V::*m = members[i];
    out.*m = absolute ? Lerp(b.*m, f->value.*m, kc) : b.*m + (f->value.*m - d.*m) * k;
  }
  t->value = out;
  return true;
}

}  // namespace

float VolumeDeltaBaker::Channel(float base, float filter, float defaults, float k) {
  // A ratio against a default near zero would blow up, so the channel blends instead, with k held
  // to 0..1 to stay between base and filter.
  if (std::fabs(defaults) < ColorEpsilon) return Lerp(base, filter, std::clamp(k, 0.0f, 1.0f));
  // With base 0.5, filter 1.2, default 1 and k 0.5 the factor is 1.1 and the result 0.55. A base
  // of 0 stays 0 here, whatever the filter.
  const float v = base * ((filter / defaults - 1) * k + 1);
  return v < 0 ? 0 : v;
}

void VolumeDeltaBaker::Combine(VolumeParameterBase* filter, VolumeParameterBase* base, VolumeParameterBase* defaults,
                               VolumeParameterBase* target, float k, bool absolute) {
  if (!target) return;
  // Ranges keep the look's own pair.
  if (dynamic_cast<FloatRangeParameter*>(target)) return;
  // Only the absolute blend uses the clamped strength. Relative changes take k as it is, so 2
  // doubles the look's change: base 3, look 5 and default 4 give 5.
  const float kc = std::clamp(k, 0.0f, 1.0f);

  if (auto* t = dynamic_cast<VolumeParameter<float>*>(target)) {
    auto* f = dynamic_cast<VolumeParameter<float>*>(filter);
    if (!f) return;
    float b = 0, d = 0;
    if (!Pair<float>(base, defaults, absolute, b, d))
      StoreFloat(*t, f->value);
    else
      StoreFloat(*t, absolute ? Lerp(b, f->value, kc) : b + (f->value - d) * k);
    return;
  }
  if (auto* t = dynamic_cast<VolumeParameter<int>*>(target)) {
    auto* f = dynamic_cast<VolumeParameter<int>*>(filter);
    if (!f) return;
    int b = 0, d = 0;
    if (!Pair<int>(base, defaults, absolute, b, d)) {
      StoreInt(*t, f->value);
    } else if (absolute) {
      // Base 2 and look 5 at half strength give 3.5, stored as 4.
      StoreInt(*t, RoundToInt(Lerp(static_cast<float>(b), static_cast<float>(f->value), kc)));
    } else {
      // Only the scaled change is rounded; the sum is made in 64 bits so that a large base plus
      // the change cannot overflow before the clamp.
      const long long sum = static_cast<long long>(b) + RoundToInt(static_cast<float>(f->value - d) * k);
      StoreInt(*t, static_cast<int>(std::clamp<long long>(sum, -2147483647LL - 1, 2147483647LL)));
    }
    return;
  }
  if (auto* t = dynamic_cast<VolumeParameter<Color>*>(target)) {
    auto* f = dynamic_cast<VolumeParameter<Color>*>(filter);
    if (!f) return;
    Color b, d;
    if (!Pair<Color>(base, defaults, absolute, b, d)) {
      t->value = f->value;
      return;
    }
    const Color& v = f->value;
    if (absolute)
      t->value = {Lerp(b.r, v.r, kc), Lerp(b.g, v.g, kc), Lerp(b.b, v.b, kc), Lerp(b.a, v.a, kc)};
    else
      t->value = {Channel(b.r, v.r, d.r, k), Channel(b.g, v.g, d.g, k), Channel(b.b, v.b, d.b, k),
                  Channel(b.a, v.a, d.a, k)};
    return;
  }
  static constexpr float Vector2::*v2[] = {&Vector2::x, &Vector2::y};
  static constexpr float Vector3::*v3[] = {&Vector3::x, &Vector3::y, &Vector3::z};
  static constexpr float Vector4::*v4[] = {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
  if (CombineVector<Vector2>(filter, base, defaults, target, k, kc, absolute, v2, 2)) return;
  if (CombineVector<Vector3>(filter, base, defaults, target, k, kc, absolute, v3, 3)) return;
  CombineVector<Vector4>(filter, base, defaults, target, k, kc, absolute, v4, 4);
  // Booleans, enumerations, curves and the like keep the look's copied value.
}

void VolumeDeltaBaker::Bake(VolumeComponent* filter, VolumeComponent* base, VolumeComponent* defaults,
                            VolumeComponent* target, float intensity, bool absolute) {
  if (!filter || !target) return;
  const std::vector<VolumeParameterBase*> from = filter->parameters();
  const std::vector<VolumeParameterBase*> to = target->parameters();
  const std::vector<VolumeParameterBase*> bases = base ? base->parameters() : std::vector<VolumeParameterBase*>{};
  const std::vector<VolumeParameterBase*> defs =
      defaults ? defaults->parameters() : std::vector<VolumeParameterBase*>{};
  // Parameters are paired by position, so the components must list them in the same order. Surplus
  // entries in the longer list are left alone.
  for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
    // At zero or negative intensity the override is switched off rather than baked at no strength,
    // so the target stops overriding that parameter; its value is left as it was.
    if (intensity > 0 && from[i]->overrideState) {
      to[i]->overrideState = true;
      Combine(from[i], i < bases.size() ? bases[i] : nullptr, i < defs.size() ? defs[i] : nullptr, to[i], intensity,
              absolute);
    } else {
      to[i]->overrideState = false;
    }
  }
}

}  // namespace Corvane::Drone::PostFX
