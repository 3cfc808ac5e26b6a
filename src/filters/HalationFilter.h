#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DroneFilterComponent.h"

/// Bright lights bleed a tinted glow, as on film.
class HalationFilter : public DroneFilterComponent {
 public:
  /// Luminance a pixel has to exceed before it bleeds.
  engine::render::MinFloatParameter threshold{1.2f, 0.0f};
  /// How far the bleed spreads, pixels at 1080p; sizes the blur chain.
  engine::render::ClampedFloatParameter radius{48.0f, 4.0f, 128.0f};
  /// Colour of the bleed.
  engine::render::ColorParameter tint{engine::Color(1, 0.35f, 0.15f, 1), false, false};

  std::string displayName() const override { return "Halation"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &threshold, &radius, &tint};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "threshold", "radius", "tint"};
  }
};
