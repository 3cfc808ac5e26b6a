/*
 * Rebuilds the engine loop each frame from the player car's state and submits it at priority 0.
 * Game events only set the paused and dead flags, which Update reads together with the car to
 * choose between silence, cranking, the rev limiter and the normal curves. The smoothed throttle
 * and the limiter's end time carry over between frames.
 */
#include "haptics/EngineHaptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleEngine.h"
#include "haptics/CarHapticsCar.h"
#include "haptics/HapticLoop.h"
#include "haptics/Haptics.h"
#include "race/LN_GamePlayHandler.h"

namespace Corvane::CarHaptics {

using engine::Mathf;

void EngineHaptics::OnEnable() {
  // Pause and death events are not heard while disabled, so old flags could otherwise mute the
  // loop for good.
  paused_ = dead_ = false;
  LN_GamePlayHandler::OnPaused.Add(this, &EngineHaptics::OnPaused);
  LN_GamePlayHandler::OnResumed.Add(this, &EngineHaptics::OnResumed);
  LN_GamePlayHandler::OnPlayerDied.Add(this, &EngineHaptics::OnPlayerDied);
  LN_GamePlayHandler::OnPlayerSpawned.Add(this, &EngineHaptics::OnPlayerSpawned);
}

void EngineHaptics::OnDisable() {
  LN_GamePlayHandler::OnPaused.Remove(this, &EngineHaptics::OnPaused);
  LN_GamePlayHandler::OnResumed.Remove(this, &EngineHaptics::OnResumed);
  LN_GamePlayHandler::OnPlayerDied.Remove(this, &EngineHaptics::OnPlayerDied);
  LN_GamePlayHandler::OnPlayerSpawned.Remove(this, &EngineHaptics::OnPlayerSpawned);
  Haptics::StopLoop(0);
}

void EngineHaptics::Update() {
  auto* car = PlayerCar();
  engine::vehicle::VehicleEngine* motor = car ? car->Engine() : nullptr;
  const bool starting = motor && motor->engineStarting;
  const bool running = car && car->engineRunning();
  if (!car || (!running && !starting) || dead_ || (paused_ && stopWhenPaused) || !car->IsControllableByPlayer()) {
    Haptics::StopLoop(0);
    // The next start then builds the throttle up from zero instead of resuming an old value.
    throttle_ = 0;
    return;
  }
  HapticLoop loop;
  if (starting && !running) {
    loop = HapticLoop(crankLevel * strength, crankSharpness, crankHz);
  } else {
    const float minRpm = motor ? motor->minEngineRPM : 0;
    const float maxRpm = motor ? motor->maxEngineRPM : 0;
    // Equal limits, as when there is no engine component, give 0 instead of a division by zero.
    const float x = maxRpm == minRpm ? 0 : Mathf::Clamp01((car->engineRPM - minRpm) / (maxRpm - minRpm));
    const float target = Mathf::Clamp01(car->throttleInput_V);
    // The exponential step makes the smoothing independent of frame rate: with a rise time of 0.08
    // s, a 0.016 s frame closes about 18% of the gap.
    const float tau = throttle_ < target ? throttleRise : throttleFall;
    if (tau > 0)
      throttle_ += (target - throttle_) * Mathf::Clamp01(1 - std::exp(-engine::Time::deltaTime() / tau));
    else
      throttle_ = target;
    const float now = engine::Time::time();
    // Between 1000 and 7000 rpm the threshold lies at 6910 rpm; a fuel cut triggers it at any
    // speed.
    if ((x > 0.985f || (motor && motor->fuelCut)) && throttle_ > limiterThrottle) limiterUntil_ = now + limiterHold;
    if (now < limiterUntil_)
      loop = HapticLoop(limiterLevel * strength, limiterSharpness, limiterHz);
    else
      loop = HapticLoop(strength * std::min(maxLevel, level.Evaluate(x) + throttle_ * throttleLevel.Evaluate(x)),
                        sharpness.Evaluate(x), rateHz.Evaluate(x));
  }
  Haptics::SetLoop(loop, 0);
}

}  // namespace Corvane::CarHaptics
