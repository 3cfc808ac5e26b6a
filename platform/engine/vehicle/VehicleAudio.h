#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The car's sounds (engine, wind, brakes); switched off with distance.
class VehicleAudio : public VehicleComponent {
 public:
  /// The group of the mix the car's sounds play through; none plays straight to the listener.
  audio::AudioMixerGroupRef audioMixer;
};

}  // namespace engine::vehicle
