#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

class LN_PlayerHandler;

/// The bomb under a player car in bomb mode: its light blinks and it beeps faster as the health falls.
class LN_Bomb : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::render::Light> bombLight;
  float bombTimer = 0;
  engine::Ref<engine::audio::AudioSource> bombTimerAudioSource;

  /// The car's run state, looked up in the parents on first use.
  LN_PlayerHandler* player();

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<LN_PlayerHandler> player_;
};
