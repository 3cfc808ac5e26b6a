/*
 * Moves all arms together from one phase, which Update advances and turns into a sweep, resting
 * for pauseDuration after each full turn. ApplyMode derives speed and pause from currentMode, so
 * it must follow every change of mode. Switching off leaves the mode running and raises
 * isReturningToPark; Update calls Park once the arms reach the bottom.
 */
#include "weather/WipersController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "weather/WiperElement.h"

namespace {
constexpr float kTwoPi = 2 * engine::Mathf::PI;
constexpr float kParked = -1;
}  // namespace

const char* WipersController::ModeName(WiperMode mode) {
  switch (mode) {
    case WiperMode::Off:
      return "Off";
    case WiperMode::Slow:
      return "Slow";
    case WiperMode::Medium:
      return "Medium";
    case WiperMode::Fast:
      return "Fast";
    case WiperMode::SuperFast:
      return "SuperFast";
  }
  return "Off";
}

void WipersController::ApplyMode() {
  switch (currentMode) {
    case WiperMode::Off:
      movementSpeed = 0;
      pauseDuration = 0;
      break;
    case WiperMode::Slow:
      movementSpeed = baseMovementSpeed;
      pauseDuration = slowPause;
      break;
    case WiperMode::Medium:
      movementSpeed = baseMovementSpeed;
      pauseDuration = mediumPause;
      break;
    case WiperMode::Fast:
      movementSpeed = baseMovementSpeed;
      pauseDuration = fastPause;
      break;
    case WiperMode::SuperFast:
      movementSpeed = baseMovementSpeed * superFastSpeedMultiplier;
      pauseDuration = superFastPause;
      break;
  }
}

void WipersController::SetAll(float sweep) {
  for (const auto& arm : wipers)
    if (arm) arm->SetSweep(sweep);
}

void WipersController::SetMode(WiperMode mode) {
  if (mode == currentMode) return;
  if (mode != WiperMode::Off || currentMode == WiperMode::Off) {
    bool fromOff = currentMode == WiperMode::Off;
    isReturningToPark = false;
    currentMode = mode;
    ApplyMode();
    // Between two running speeds the phase and any pause carry on, so the arms do not jump.
    if (fromOff) {
      inPause = false;
      phase = 0;
    }
    return;
  }
  // Switched off while running: the arms finish their sweep, then park.
  isReturningToPark = true;
}

void WipersController::Start() {
  ApplyMode();
  SetAll(kParked);
}

void WipersController::Park() {
  isReturningToPark = false;
  currentMode = WiperMode::Off;
  ApplyMode();
  // Stays set while off; SetMode clears it when the wipers start again.
  inPause = true;
  phase = 0;
  SetAll(kParked);
}

void WipersController::Update() {
  if (currentMode == WiperMode::Off && !isReturningToPark) {
    SetAll(kParked);
    return;
  }
  const float dt = engine::Time::deltaTime();
  float s = kParked;
  // The sweep stays at parked while resting, so a return requested during a pause parks in this
  // same frame.
  if (inPause) {
    pauseRemaining -= dt;
    if (pauseRemaining <= 0) {
      inPause = false;
      phase = 0;
    }
  } else {
    phase += dt * movementSpeed;
    if (phase >= kTwoPi) {
      // The overshoot is dropped, so each sweep starts exactly from the parked end.
      phase = 0;
      if (pauseDuration > 0 && !isReturningToPark) {
        inPause = true;
        pauseRemaining = pauseDuration;
      }
    } else {
      // The quarter-turn shift makes phase 0 the parked end (-1) and phase pi the fully swept one
      // (1).
      s = std::sin(phase - engine::Mathf::PI / 2);
    }
  }
  SetAll(s);
  // Parks only at the bottom: at the very bottom, or just past it when a long frame jumped over it.
  if (isReturningToPark && (std::abs(s + 1) < 0.01f || (s > lastSinValue && lastSinValue < -0.85f))) {
    Park();
    s = kParked;
  }
  // Lets the next frame notice a skipped bottom: -0.9 kept here and -0.8 then means the arms are
  // already rising again.
  lastSinValue = s;
}
