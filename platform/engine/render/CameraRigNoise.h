#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace engine::render {

/// Procedural shake of a virtual camera; gains scale its noise profile, 0 holds it still.
class CameraRigNoise : public MonoBehaviour {
 public:
  float amplitudeGain = 1;
  float frequencyGain = 1;
  /// Name of the noise settings asset; empty for the rig's default.
  std::string noiseProfile;
};

}  // namespace engine::render
