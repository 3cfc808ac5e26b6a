#pragma once

#include "engine/render/VolumeParameters.h"

/// A look with a distance in metres from the camera, which the intensity row can drive instead
/// of the look's strength.
class IDroneFilterDistance {
 public:
  virtual ~IDroneFilterDistance() = default;
  /// The component's `distance` parameter (at least 0.1 m).
  virtual engine::render::MinFloatParameter& Distance() = 0;
};
