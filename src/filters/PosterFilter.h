#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DroneFilterComponent.h"

/// Luminance bands mapped to three poster colours.
class PosterFilter : public DroneFilterComponent {
 public:
  /// Number of luminance bands.
  engine::render::ClampedIntParameter steps{5, 2, 16};
  /// Colour of the darkest bands.
  engine::render::ColorParameter shadowColor{engine::Color(0.1f, 0.05f, 0.2f, 1), false, false};
  /// Colour of the middle bands.
  engine::render::ColorParameter midColor{engine::Color(0.9f, 0.3f, 0.3f, 1), false, false};
  /// Colour of the brightest bands.
  engine::render::ColorParameter highlightColor{engine::Color(1, 0.95f, 0.7f, 1), false, false};

  std::string displayName() const override { return "Poster"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &steps, &shadowColor, &midColor, &highlightColor};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "steps", "shadowColor", "midColor", "highlightColor"};
  }
};
