#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"

/// A flat, banded cel look.
class CelFilter : public DroneFilterComponent {
 public:
  /// Number of brightness bands.
  engine::render::ClampedIntParameter bands{3, 2, 8};
  /// Softness of the step between bands; 0 is a hard edge.
  engine::render::ClampedFloatParameter softness{0.05f, 0.0f, 0.5f};

  std::string displayName() const override { return "Cel"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &bands, &softness};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "bands", "softness"};
  }
};
