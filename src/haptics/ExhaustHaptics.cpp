/*
 * Watches the crackle sound of the player car's first exhaust and plays an effect when it starts.
 * Update caches the car and the sound, then compares the playing state with that of the previous
 * frame.
 */
#include "haptics/ExhaustHaptics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleExhaust.h"
#include "haptics/CarHapticsCar.h"
#include "vehicle/Kinemo_Exhausts.h"

namespace Corvane::CarHaptics {

using engine::vehicle::ExhaustCrackleSound;
using engine::vehicle::VehicleController;

ExhaustCrackleSound* ExhaustHaptics::FindMuffler(VehicleController* car) {
  auto* exhausts = car ? car->GetVehicleComponent<Kinemo_Exhausts>() : nullptr;
  if (!exhausts || exhausts->Exhaust().empty() || !exhausts->Exhaust().front()) return nullptr;
  return exhausts->Exhaust().front()->mufflerCrackle.get();
}

void ExhaustHaptics::Update() {
  VehicleController* car = PlayerCar();
  // While no sound is found the search repeats each frame, so exhausts fitted later are picked up.
  if (car != car_.get() || !muffler_) {
    car_ = car;
    muffler_ = FindMuffler(car);
    wasPlaying_ = false;
  }
  if (!muffler_) return;
  const bool playing =
      muffler_->isActiveAndEnabled() && (onlyWithFlame ? muffler_->IsPlayingFire : muffler_->IsPlaying);
  const float now = engine::Time::time();
  if (playing && !wasPlaying_ && now - lastBurst_ >= minInterval) {
    Haptics::Play(crackle, strength);
    lastBurst_ = now;
  }
  // Stored even when the interval blocked the effect, so a blocked burst is not played late.
  wasPlaying_ = playing;
}

}  // namespace Corvane::CarHaptics
