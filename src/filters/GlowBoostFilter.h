#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"
#include "filters/IDroneFilterDistance.h"

/// Brightens the bright parts of the far range.
class GlowBoostFilter : public DroneFilterComponent, public IDroneFilterDistance {
 public:
  /// Metres where the boost is at half strength; it ramps in from half this distance to double it.
  engine::render::MinFloatParameter distance{10.0f, 0.1f};
  /// Luminance a pixel has to reach before it is boosted.
  engine::render::MinFloatParameter threshold{0.8f, 0.0f};
  /// Extra brightness at full distance, as a multiple of the pixel's own value.
  engine::render::MinFloatParameter gain{1.5f, 0.0f};

  std::string displayName() const override { return "Glow Boost"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &distance, &threshold, &gain};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "distance", "threshold", "gain"};
  }
  engine::render::MinFloatParameter& Distance() override { return distance; }
};
