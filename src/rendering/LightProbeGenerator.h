#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// Scene-building records read by the light bake; the game keeps them without using them.
class LightProbeGenerator {
 public:
  enum class LightProbePlacementType { Grid = 0, Random = 1 };
  struct LightProbeArea {
    engine::Bounds ProbeVolume{engine::Vector3{0, 0, 0}, engine::Vector3{10, 10, 10}};
    engine::Vector3 Subdivisions{5, 5, 5};
    engine::Quaternion Rotation = engine::Quaternion::identity();
    int RandomCount = 0;
  };
};
