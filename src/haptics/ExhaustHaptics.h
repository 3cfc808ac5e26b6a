#pragma once

#include <limits>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/ExhaustCrackleSound.h"
#include "engine/vehicle/VehicleController.h"
#include "haptics/HapticEffect.h"

namespace Corvane::CarHaptics {

/// A crackle when the player car's exhaust pops on the overrun.
class ExhaustHaptics : public engine::MonoBehaviour {
 public:
  HapticSpec crackle = HapticSpec::Global(Haptics::Effect::Crackle);
  float strength = 1;
  /// Off: every pop counts, not only those with a flame.
  bool onlyWithFlame = false;
  float minInterval = 0.3f;

  /// The player's crackle of the car's first exhaust outlet, or null.
  static engine::vehicle::ExhaustCrackleSound* FindMuffler(engine::vehicle::VehicleController* car);

  void Update() override;

 private:
  engine::Ref<engine::vehicle::VehicleController> car_;
  engine::Ref<engine::vehicle::ExhaustCrackleSound> muffler_;
  bool wasPlaying_ = false;
  float lastBurst_ = -std::numeric_limits<float>::infinity();
};

}  // namespace Corvane::CarHaptics
