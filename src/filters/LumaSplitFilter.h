#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"

/// Bright parts split into offset colour channels.
class LumaSplitFilter : public DroneFilterComponent {
 public:
  /// Largest channel offset, pixels at 1080p.
  engine::render::ClampedFloatParameter amount{4.0f, 0.0f, 16.0f};
  /// Luminance where the split starts; the full offset is reached at white.
  engine::render::ClampedFloatParameter threshold{0.6f, 0.0f, 1.0f};
  /// Direction of the split in degrees; ignored when radial.
  engine::render::ClampedFloatParameter angle{0.0f, 0.0f, 360.0f};
  /// Split away from the screen centre instead of along a fixed direction.
  engine::render::BoolParameter radial{false};

  std::string displayName() const override { return "Luma Split"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &amount, &threshold, &angle, &radial};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "amount", "threshold", "angle", "radial"};
  }
};
