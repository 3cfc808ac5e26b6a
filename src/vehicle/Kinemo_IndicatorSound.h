/*
 * Declares the clicking component, whose clips and source are set from outside while the car is
 * looked up among the parents.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::vehicle {
class VehicleController;
class VehicleLights;
}  // namespace engine::vehicle

/// The indicator relay's clicks, heard only from inside the player's car.
class Kinemo_IndicatorSound : public engine::MonoBehaviour {
 public:
  // When this stays empty after Awake, the source is kept disabled.
  engine::Ref<engine::vehicle::VehicleLights> lights;
  engine::Ref<engine::audio::AudioSource> source;
  engine::audio::AudioClipRef offClip;
  engine::audio::AudioClipRef onClip;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool Audible();

  // Phase at the last audible check, true for the lit half.
  bool previousState = false;
  engine::Ref<engine::vehicle::VehicleController> controller;
};
