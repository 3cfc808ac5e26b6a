#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DroneFilterComponent.h"
#include "filters/IDroneFilterDistance.h"

/// Halftone dots that grow with distance.
class DepthHalftoneFilter : public DroneFilterComponent, public IDroneFilterDistance {
 public:
  /// Metres where the dots are halfway; they grow from half this distance to double it.
  engine::render::MinFloatParameter distance{10.0f, 0.1f};
  /// Dot cell size up close, pixels at 1080p.
  engine::render::ClampedFloatParameter minDot{3.0f, 1.0f, 32.0f};
  /// Dot cell size far away, pixels at 1080p.
  engine::render::ClampedFloatParameter maxDot{10.0f, 1.0f, 64.0f};
  /// Screen angle of the dot grid, degrees.
  engine::render::ClampedFloatParameter angle{45.0f, 0.0f, 180.0f};
  /// Colour of the dots.
  engine::render::ColorParameter ink{engine::Color(0, 0, 0, 1), false, false};
  /// Colour under the dots.
  engine::render::ColorParameter paper{engine::Color(1, 1, 1, 1), false, false};
  /// Print the dots over the original colours instead of over paper.
  engine::render::BoolParameter keepColor{false};

  std::string displayName() const override { return "Depth Halftone"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &distance, &minDot, &maxDot, &angle, &ink, &paper, &keepColor};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "distance", "minDot", "maxDot", "angle", "ink", "paper", "keepColor"};
  }
  engine::render::MinFloatParameter& Distance() override { return distance; }
};
