#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DroneFilterComponent.h"
#include "filters/IDroneFilterDistance.h"

/// Separate grades for the near and the far range.
class DepthGradeFilter : public DroneFilterComponent, public IDroneFilterDistance {
 public:
  /// Metres where the near grade hands over to the far grade.
  engine::render::MinFloatParameter distance{8.0f, 0.1f};
  /// Width of the hand-over as a ratio: 2 ramps from half the distance to double it.
  engine::render::ClampedFloatParameter range{2.0f, 1.1f, 8.0f};
  /// Tint of the near range.
  engine::render::ColorParameter nearTint{engine::Color(1, 1, 1, 1), false, false};
  /// -1 desaturates the near range, +1 doubles its saturation.
  engine::render::ClampedFloatParameter nearSaturation{0.0f, -1.0f, 1.0f};
  /// Tint of the far range.
  engine::render::ColorParameter farTint{engine::Color(1, 1, 1, 1), false, false};
  /// -1 desaturates the far range, +1 doubles its saturation.
  engine::render::ClampedFloatParameter farSaturation{0.0f, -1.0f, 1.0f};
  /// Brightness added to the far range, like haze.
  engine::render::ClampedFloatParameter farLift{0.0f, 0.0f, 1.0f};

  std::string displayName() const override { return "Depth Grade"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &distance, &range, &nearTint, &nearSaturation, &farTint, &farSaturation, &farLift};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "distance", "range", "nearTint", "nearSaturation", "farTint", "farSaturation", "farLift"};
  }
  engine::render::MinFloatParameter& Distance() override { return distance; }
};
