#pragma once

#include "engine/render/VolumeParameters.h"

namespace engine::render {

/// The pipeline's colour adjustments of a volume profile.
class ColorAdjustments : public VolumeComponent {
 public:
  /// Exposure after tonemapping, in EV.
  VolumeParameter<float> postExposure{0.0f};
  ClampedFloatParameter contrast{0.0f, -100.0f, 100.0f};
  ColorParameter colorFilter{Color(1, 1, 1, 1), true, false};
  ClampedFloatParameter hueShift{0.0f, -180.0f, 180.0f};
  ClampedFloatParameter saturation{0.0f, -100.0f, 100.0f};

  std::string displayName() const override { return "Color Adjustments"; }
  std::vector<VolumeParameterBase*> parameters() override {
    return {&postExposure, &contrast, &colorFilter, &hueShift, &saturation};
  }
};

}  // namespace engine::render
