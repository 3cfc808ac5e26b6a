#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleWiperSwitch.h"
#include "weather/WipersController.h"

namespace Weather {
class RainOcclusion;
}

/// Chooses the wipers' speed from the rain that reaches the car, with a short cool-down between
/// changes and a longer wait before slowing down. The player only switches between automatic
/// and off, with the dashboard's wipers button.
class WiperAutoController : public engine::vehicle::VehicleWiperSwitch {
 public:
  enum class UserWiperMode : std::int32_t { Off = 0, Auto = 1 };

  static constexpr float MODE_COOLDOWN = 0.75f;
  static constexpr float TIME_TO_LOWER = 3.0f;

  engine::Ref<WipersController> wiperController;
  /// Rain amounts from which each speed is wanted.
  float offThreshold = 0.01f;
  float slowThreshold = 0.12f;
  float mediumThreshold = 0.38f;
  float fastThreshold = 0.72f;
  engine::Ref<Weather::RainOcclusion> rainOcclusion;
  UserWiperMode currentUserMode = UserWiperMode::Auto;
  /// Game time of the last change, seconds.
  float lastModeChangeTime = 0;
  /// Seconds of wanting a lower speed, counted after the cool-down.
  float lowerWaitTime = 0;

  /// The weather's rain under the car's cover, 0..1.
  float GetCurrentRainAmount() const;
  /// The speed wanted for a rain amount.
  WipersController::WiperMode CalculateTargetMode(float rain) const;

  void SetUserMode(UserWiperMode mode);
  void TurnOff();
  void TurnOnAuto() { SetUserMode(UserWiperMode::Auto); }
  /// Automatic to off and back; what the dashboard button reaches.
  void Switch() override;

  void Update() override;

 private:
  void ParkIfRunning();
};
