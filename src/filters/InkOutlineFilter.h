#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "filters/DroneFilterComponent.h"

/// Ink lines on depth jumps and surface creases.
class InkOutlineFilter : public DroneFilterComponent {
 public:
  /// Line thickness, pixels at 1080p.
  engine::render::ClampedFloatParameter thickness{1.5f, 1.0f, 4.0f};
  /// How readily a depth jump becomes a line; 0 leaves only the creases.
  engine::render::MinFloatParameter depthSensitivity{1.0f, 0.0f};
  /// How readily a bend in the surface becomes a line; 0 leaves only the jumps.
  engine::render::MinFloatParameter creaseSensitivity{1.0f, 0.0f};
  /// Colour of the lines.
  engine::render::ColorParameter inkColor{engine::Color(0, 0, 0, 1), false, false};
  /// Fades the picture under the lines towards the paper colour.
  engine::render::ClampedFloatParameter paperBlend{0.0f, 0.0f, 1.0f};
  /// The paper colour.
  engine::render::ColorParameter paperColor{engine::Color(1, 1, 1, 1), false, false};

  std::string displayName() const override { return "Ink Outline"; }
  std::vector<engine::render::VolumeParameterBase*> parameters() override {
    return {&blend, &thickness, &depthSensitivity, &creaseSensitivity, &inkColor, &paperBlend, &paperColor};
  }
  std::vector<std::string> parameterNames() const override {
    return {"blend", "thickness", "depthSensitivity", "creaseSensitivity", "inkColor", "paperBlend", "paperColor"};
  }

 protected:
  // The crease setting was saved as "normalSensitivity" before.
  std::vector<std::pair<std::string, std::string>> formerNames() const override {
    return {{"normalSensitivity", "creaseSensitivity"}};
  }
};
