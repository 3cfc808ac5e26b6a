#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::render {

/// Procedural shake of a virtual camera; gains scale its noise profile, 0 holds it still.
class CameraRigNoise : public MonoBehaviour {
 public:
  float amplitudeGain = 1;
  float frequencyGain = 1;
};

}  // namespace engine::render
