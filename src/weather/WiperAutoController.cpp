/*
 * Maps the rain left after the car's cover to a wiper mode and hands it to the wipers. Update
 * holds a change back until the cool-down has passed and, for a slower mode, until the lowering
 * wait is used up as well. Switching to automatic skips both waits and sets the mode at once.
 * Switching off only asks running wipers to park, a request Update repeats each frame while off.
 */
#include "weather/WiperAutoController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "weather/RainOcclusion.h"
#include "weather/WeatherManager.h"

using WiperMode = WipersController::WiperMode;

float WiperAutoController::GetCurrentRainAmount() const {
  float rain = Weather::WeatherManager::Instance()->Rain();
  if (const auto* cover = rainOcclusion.get()) rain *= 1 - cover->Occlusion();
  return engine::Mathf::Clamp01(rain);
}

WiperMode WiperAutoController::CalculateTargetMode(float rain) const {
  // Each threshold belongs to the faster side, and the tests rely on ascending limits. With the
  // defaults, 0.2 gives Medium and exactly 0.38 already gives Fast.
  if (rain < offThreshold) return WiperMode::Off;
  if (rain < slowThreshold) return WiperMode::Slow;
  if (rain < mediumThreshold) return WiperMode::Medium;
  if (rain < fastThreshold) return WiperMode::Fast;
  return WiperMode::SuperFast;
}

void WiperAutoController::ParkIfRunning() {
  if (WipersController* wipers = wiperController.get(); wipers && wipers->IsRunning()) wipers->isReturningToPark = true;
}

void WiperAutoController::Update() {
  WipersController* wipers = wiperController.get();
  if (!wipers) return;
  const float now = engine::Time::time();
  if (currentUserMode == UserWiperMode::Off) {
    ParkIfRunning();
    lastModeChangeTime = now;
    return;
  }
  if (now - lastModeChangeTime < MODE_COOLDOWN) return;
  WiperMode target = CalculateTargetMode(GetCurrentRainAmount());
  // Back at the current speed, the time spent wanting a lower one is kept.
  if (target == wipers->CurrentMode()) return;
  // A faster mode passes straight through. A slower one returns here frame by frame until 3 s have
  // added up, beyond the 0.75 s cool-down.
  if (target < wipers->CurrentMode() && lowerWaitTime < TIME_TO_LOWER) {
    lowerWaitTime += engine::Time::deltaTime();
    return;
  }
  wipers->SetMode(target);
  lastModeChangeTime = now;
  lowerWaitTime = 0;
}

void WiperAutoController::SetUserMode(UserWiperMode mode) {
  if (mode == currentUserMode) return;
  currentUserMode = mode;
  if (mode == UserWiperMode::Auto) {
    if (WipersController* wipers = wiperController.get()) wipers->SetMode(CalculateTargetMode(GetCurrentRainAmount()));
    lastModeChangeTime = engine::Time::time();
  } else {
    ParkIfRunning();
  }
}

void WiperAutoController::TurnOff() {
  if (currentUserMode != UserWiperMode::Auto) return;
  currentUserMode = UserWiperMode::Off;
  ParkIfRunning();
}

void WiperAutoController::Switch() {
  if (currentUserMode == UserWiperMode::Off)
    SetUserMode(UserWiperMode::Auto);
  else
    TurnOff();
}
