#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DepthSliceOutsideParameter.h"
#include "filters/DroneFilterComponent.h"
#include "filters/IDroneFilterDistance.h"

/// The world ends at a distance; beyond it a silhouette or grey.
class DepthSliceFilter : public DroneFilterComponent, public IDroneFilterDistance {
 public:
  /// Where the world ends, metres.
  engine::render::MinFloatParameter distance{5.0f, 0.1f};
  /// Softness of the cut, in octaves of distance beyond it.
  engine::render::ClampedFloatParameter feather{0.3f, 0.0f, 1.0f};
  /// What lies beyond the cut.
  DepthSliceOutsideParameter outside{DepthSliceOutside::Silhouette};
  /// Colour of the silhouette beyond the cut.
  engine::render::ColorParameter outsideColor{engine::Color(0, 0, 0, 1), false, false};

  std::string displayName() const override { return "Depth Slice"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &distance, &feather, &outside, &outsideColor};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "distance", "feather", "outside", "outsideColor"};
  }
  engine::render::MinFloatParameter& Distance() override { return distance; }
};
