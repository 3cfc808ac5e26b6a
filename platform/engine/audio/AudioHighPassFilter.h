#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine::audio {

/// Cuts the sound of the object's source below a frequency. Headless it only holds its settings.
class AudioHighPassFilter : public MonoBehaviour {
 public:
  /// Hz.
  float cutoffFrequency = 5000;
  float highpassResonanceQ = 1;
};

}  // namespace engine::audio
