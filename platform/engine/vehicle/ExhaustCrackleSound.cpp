/*
 * Detects a throttle lift after a pull and times the crackle that follows. Update arms pulled_ at
 * the upper threshold and spends it at the lower one; throttle between the two changes nothing.
 */
#include "engine/vehicle/ExhaustCrackleSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngine.h"

namespace engine::vehicle {

void ExhaustCrackleSound::Update() {
  VehicleController* car = GetComponentInParent<VehicleController>();
  VehicleEngine* engine = car ? car->Engine() : nullptr;
  const float now = Time::time();
  if (!engine || !car->engineRunning()) {
    pulled_ = false;
    if (crackling_) End();
    return;
  }
  const float range = engine->maxEngineRPM - engine->minEngineRPM;
  // With a range of 1000 to 7000, 6000 rpm gives 0.83, enough for flames at the default fireRevs.
  const float revs = range > 0 ? std::clamp((car->engineRPM - engine->minEngineRPM) / range, 0.0f, 1.0f) : 0;
  const float throttle = car->throttleInput_V;
  if (throttle >= pullThrottle) {
    pulled_ = true;
  } else if (pulled_ && throttle <= liftThrottle) {
    // Spent even at low revolutions, so another crackle needs a new pull.
    pulled_ = false;
    if (revs >= minRevs) {
      crackling_ = true;
      // A further lift during a crackle restarts its time.
      until_ = now + duration;
      IsPlaying = true;
      IsPlayingFire = revs >= fireRevs;
    }
  }
  if (crackling_ && now >= until_) End();
}

void ExhaustCrackleSound::OnDisable() {
  pulled_ = false;
  if (crackling_) End();
}

void ExhaustCrackleSound::End() {
  crackling_ = false;
  IsPlaying = IsPlayingFire = false;
}

}  // namespace engine::vehicle
