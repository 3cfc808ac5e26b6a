#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class Kinemo_Camera;

/// Muffles the mix while the player looks from the hood with the engine heard from inside.
class Kinemo_CameraMixer : public engine::MonoBehaviour {
 public:
  engine::Ref<Kinemo_Camera> target;
  engine::audio::AudioMixerGroupRef mixerGroup;
  /// Hz
  float cutoffFreq = 3000;
  float bassGain = 1.5f;

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Set(float cutoff, float gain);
};
