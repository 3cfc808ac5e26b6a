/*
 * Plays a pulsing loop while the player car's anti-lock brakes work. Update pushes an end time
 * forward whenever the conditions hold and refreshes the loop until that time passes; Release then
 * stops it once.
 */
#include "haptics/AbsHaptics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleStability.h"
#include "haptics/CarHapticsCar.h"
#include "haptics/HapticLoop.h"
#include "haptics/Haptics.h"

namespace Corvane::CarHaptics {

using engine::Mathf;

bool AbsHaptics::Engaged() const { return engine::Time::time() < until_; }

void AbsHaptics::Update() {
  auto* car = PlayerCar();
  if (!car) {
    Release();
    return;
  }
  const float brake = Mathf::Clamp01(car->brakeInput_V);
  auto* stability = car->GetVehicleComponent<engine::vehicle::VehicleStability>();
  // With the default hold, a flag last seen at 10.00 s keeps the loop alive until 10.12 s.
  if (stability && stability->ABS && stability->ABSEngaged && brake > minBrake && std::abs(car->speed) > minSpeed)
    until_ = engine::Time::time() + hold;
  if (!Engaged()) {
    Release();
    return;
  }
  Haptics::SetLoop(HapticLoop(strength * Mathf::Clamp01(levelByBrake.Evaluate(brake)), sharpness, rateHz), priority);
  holding_ = true;
}

void AbsHaptics::Release() {
  until_ = 0;
  // Without this guard a stop would go out at this priority every idle frame and keep the engine
  // loop silent.
  if (!holding_) return;
  holding_ = false;
  // One stop at this priority wins the frame; the engine loop comes back on the next.
  Haptics::StopLoop(priority);
}

}  // namespace Corvane::CarHaptics
