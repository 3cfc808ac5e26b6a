#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"
#include "filters/IDroneFilterDistance.h"

/// Colour channels drift apart away from a clear band of distance.
class DepthDispersionFilter : public DroneFilterComponent, public IDroneFilterDistance {
 public:
  /// Centre of the band that stays clear, metres.
  engine::render::MinFloatParameter distance{5.0f, 0.1f};
  /// Width of the clear band in metres, centred on the distance.
  engine::render::MinFloatParameter clearWidth{4.0f, 0.0f};
  /// Metres beyond the clear band over which the dispersion ramps to full.
  engine::render::MinFloatParameter falloff{10.0f, 0.1f};
  /// Largest channel offset, pixels at 1080p.
  engine::render::ClampedFloatParameter amount{6.0f, 0.0f, 24.0f};
  /// Disperse away from the screen centre instead of horizontally.
  engine::render::BoolParameter radial{true};

  std::string displayName() const override { return "Depth Dispersion"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &distance, &clearWidth, &falloff, &amount, &radial};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "distance", "clearWidth", "falloff", "amount", "radial"};
  }
  engine::render::MinFloatParameter& Distance() override { return distance; }
};
