#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::audio {

/// Cuts the sound of the object's source above a frequency. Headless it only holds its settings.
class AudioLowPassFilter : public MonoBehaviour {
 public:
  /// Hz.
  float cutoffFrequency = 5000;
  float lowpassResonanceQ = 1;
};

}  // namespace engine::audio
