#pragma once

#include <string>
#include <vector>

#include "filters/DroneFilterComponent.h"

/// Local contrast: positive amounts sharpen it, negative ones soften it.
class ClarityFilter : public DroneFilterComponent {
 public:
  /// Strength: positive sharpens local contrast, negative softens it.
  engine::render::ClampedFloatParameter amount{0.0f, -1.0f, 1.0f};
  /// Radius of the detail pushed, in pixels at 1080p; sizes the blur chain.
  engine::render::ClampedFloatParameter radius{12.0f, 2.0f, 64.0f};
  /// Keeps the effect to the midtones, away from blacks and highlights.
  engine::render::ClampedFloatParameter midtoneMask{0.7f, 0.0f, 1.0f};

  std::string displayName() const override { return "Clarity"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &amount, &radius, &midtoneMask};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "amount", "radius", "midtoneMask"};
  }
  /// Also needs an amount that is not approximately 0 (only exact zero and denormals count).
  bool IsActive() const override;
};
