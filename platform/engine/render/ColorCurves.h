#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/render/VolumeComponent.h"

namespace engine::render {

/// A curve over 0..1 as the colour curves keep it: its keys, the value that changes nothing, and
/// whether it wraps around (hue curves do).
struct TextureCurve {
  AnimationCurve curve;
  float zeroValue = 0;
  bool loop = false;
  Vector2 bounds{0, 1};
  /// Frees what the curve baked for the device; a released curve reads as no keys.
  void Release() { curve = AnimationCurve(); }
};

using TextureCurveParameter = VolumeParameter<TextureCurve>;

/// The pipeline's colour curves of a volume profile.
class ColorCurves : public VolumeComponent {
 public:
  TextureCurveParameter hueVsHue{TextureCurve{AnimationCurve(), 0.5f, true, {0, 1}}};
  /// Saturation by hue: 0.5 keeps it, 0 greys it.
  TextureCurveParameter hueVsSat{TextureCurve{AnimationCurve(), 0.5f, true, {0, 1}}};
  TextureCurveParameter satVsSat{TextureCurve{AnimationCurve(), 0.5f, false, {0, 1}}};
  TextureCurveParameter lumVsSat{TextureCurve{AnimationCurve(), 0.5f, false, {0, 1}}};

  std::string displayName() const override { return "Color Curves"; }
  std::vector<VolumeParameterBase*> parameters() override { return {&hueVsHue, &hueVsSat, &satVsSat, &lumVsSat}; }
};

}  // namespace engine::render
