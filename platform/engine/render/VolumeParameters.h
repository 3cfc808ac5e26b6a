#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// A float kept within [min, max]: writes through Set, blends and reads through Value stay inside.
class ClampedFloatParameter : public VolumeParameter<float> {
 public:
  ClampedFloatParameter(float v, float minValue, float maxValue, bool overridden = false)
      : VolumeParameter<float>(std::clamp(v, minValue, maxValue), overridden), min(minValue), max(maxValue) {}
  float min, max;
  float Value() const { return std::clamp(value, min, max); }
  void Set(float v) { value = std::clamp(v, min, max); }
  void Override(float v) {
    Set(v);
    overrideState = true;
  }
  void BlendToward(const VolumeParameterBase& to, float t) override {
    // A full weight takes the value exactly, not through the interpolation's rounding.
    if (t >= 1)
      value = static_cast<const VolumeParameter<float>&>(to).value;
    else
      VolumeParameter<float>::BlendToward(to, t);
    Set(value);
  }
};

/// A float kept at or above min, without an upper bound.
class MinFloatParameter : public VolumeParameter<float> {
 public:
  MinFloatParameter(float v, float minValue, bool overridden = false)
      : VolumeParameter<float>(std::max(v, minValue), overridden), min(minValue) {}
  float min;
  float Value() const { return std::max(value, min); }
  void Set(float v) { value = std::max(v, min); }
  void Override(float v) {
    Set(v);
    overrideState = true;
  }
  void BlendToward(const VolumeParameterBase& to, float t) override {
    // A full weight takes the value exactly, not through the interpolation's rounding.
    if (t >= 1)
      value = static_cast<const VolumeParameter<float>&>(to).value;
    else
      VolumeParameter<float>::BlendToward(to, t);
    Set(value);
  }
};

/// An integer kept within [min, max]; blends interpolate and round halves to even.
class ClampedIntParameter : public VolumeParameter<int> {
 public:
  ClampedIntParameter(int v, int minValue, int maxValue, bool overridden = false)
      : VolumeParameter<int>(std::clamp(v, minValue, maxValue), overridden), min(minValue), max(maxValue) {}
  int min, max;
  int Value() const { return std::clamp(value, min, max); }
  void Set(int v) { value = std::clamp(v, min, max); }
  void Override(int v) {
    Set(v);
    overrideState = true;
  }
  void BlendToward(const VolumeParameterBase& to, float t) override {
    const int target = static_cast<const VolumeParameter<int>&>(to).value;
    const float blended = static_cast<float>(value) + static_cast<float>(target - value) * t;
    const float lo = static_cast<float>(min), hi = static_cast<float>(max);
    Set(static_cast<int>(std::nearbyint(std::clamp(blended, lo, hi))));
  }
};

/// A colour; `hdr` lets channels go above 1, `showAlpha` says whether the editor offers alpha.
class ColorParameter : public VolumeParameter<Color> {
 public:
  ColorParameter(Color v, bool hdrValues = false, bool alphaShown = true, bool overridden = false)
      : VolumeParameter<Color>(v, overridden), hdr(hdrValues), showAlpha(alphaShown) {}
  bool hdr, showAlpha;
  void BlendToward(const VolumeParameterBase& to, float t) override {
    const Color& target = static_cast<const VolumeParameter<Color>&>(to).value;
    value = t >= 1 ? target : Color::LerpUnclamped(value, target, t);
  }
};

using BoolParameter = VolumeParameter<bool>;

/// A min-max pair of floats (x the low end, y the high end).
class FloatRangeParameter : public VolumeParameter<Vector2> {
 public:
  FloatRangeParameter(Vector2 v, float minValue, float maxValue, bool overridden = false)
      : VolumeParameter<Vector2>(v, overridden), min(minValue), max(maxValue) {}
  float min, max;
  void BlendToward(const VolumeParameterBase& to, float t) override {
    const Vector2& target = static_cast<const VolumeParameter<Vector2>&>(to).value;
    value = t >= 1 ? target : Vector2{value.x + (target.x - value.x) * t, value.y + (target.y - value.y) * t};
  }
};

}  // namespace engine::render
