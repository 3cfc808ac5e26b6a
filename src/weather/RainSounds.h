#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine::audio {
class AudioSource;
}

namespace Weather {

class RainOcclusion;

/// Two rain loops, low and high, each with its own volume curve of the same smoothed rain,
/// quieter under cover.
class RainSounds : public engine::MonoBehaviour {
 public:
  /// Required; without it the rain plays as if nothing covered it.
  engine::Ref<RainOcclusion> rainOcclusion;
  /// Per second.
  float volumeChangeSpeed = 0.5f;
  engine::Ref<engine::audio::AudioSource> lowAudioSource;
  engine::AnimationCurve lowAudioVolume;
  engine::Ref<engine::audio::AudioSource> highAudioSource;
  engine::AnimationCurve highAudioVolume;

  float currentRain() const { return currentRain_; }

  void Update() override;

 private:
  float currentRain_ = 0;
  bool reportedMissingProbe_ = false;
};

}  // namespace Weather
