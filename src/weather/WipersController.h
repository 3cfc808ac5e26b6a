#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

class WiperElement;

/// Sweeps the car's wiper arms with a sine motion at one of five speeds, pausing between sweeps,
/// and parks them at the bottom of a sweep when switched off.
class WipersController : public engine::MonoBehaviour {
 public:
  enum class WiperMode : std::int32_t { Off = 0, Slow = 1, Medium = 2, Fast = 3, SuperFast = 4 };

  WiperMode currentMode = WiperMode::Off;
  std::vector<engine::Ref<WiperElement>> wipers;
  /// Sweep phase speed, radians per second.
  float baseMovementSpeed = 5;
  float superFastSpeedMultiplier = 1.35f;
  /// Seconds between sweeps.
  float slowPause = 4;
  float mediumPause = 2;
  float fastPause = 0.3f;
  float superFastPause = 0;
  float movementSpeed = 0;
  float pauseDuration = 0;
  /// 0..2 pi.
  float phase = 0;
  bool inPause = false;
  float pauseRemaining = 0;
  float lastSinValue = -1;
  /// Finishing the sweep before stopping.
  bool isReturningToPark = false;

  /// Changes speed at once; switching off lets the arms finish their sweep first.
  void SetMode(WiperMode mode);
  WiperMode CurrentMode() const { return currentMode; }
  /// Whether the arms move (a mode other than off, or on the way to park).
  bool IsRunning() const { return currentMode != WiperMode::Off; }
  static const char* ModeName(WiperMode mode);

  void Start() override;
  void Update() override;

 private:
  void ApplyMode();
  void SetAll(float sweep);
  void Park();
};
