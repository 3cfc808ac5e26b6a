#pragma once

#include <utility>
#include <vector>

#include "engine/vehicle/VehicleComponent.h"

namespace engine::vehicle {

/// The engine: revolutions, torque from a curve, a rev limiter and an optional turbo.
class VehicleEngine : public VehicleComponent {
 public:
  bool engineRunning = true;
  /// True while a start is under way (the stand-in starts at once).
  bool engineStarting = false;
  float minEngineRPM = 800;
  float maxEngineRPM = 7000;
  /// Revolutions of the peak torque.
  float peakRPM = 4500;
  float maximumTorqueAsNM = 350;
  /// With this option the torque comes from `torqueCurve` (rpm, N·m) points instead of the built-in shape.
  bool useTorqueCurve = false;
  std::vector<std::pair<float, float>> torqueCurve;
  bool turboCharged = false;
  float turboChargerCoEfficient = 1.5f;
  /// How fast the free-revving engine follows the throttle, rpm/s.
  float engineRevSpeed = 9000;

  /// Live state.
  float engineRPM = 0;
  float producedTorqueAsNM = 0;
  float turboChargePsi = 0;
  /// True while the rev limiter cuts the fuel.
  bool fuelCut = false;
  bool overrideEngineRPM = false;

  /// Holds the revolutions at a value (remote cars) until the override flag is cleared.
  void OverrideRPM(float rpm);
  /// Torque available at full throttle at the given revolutions, N·m.
  float TorqueAt(float rpm) const;
  /// One step: `drivenRPM` is what the wheels turn the engine at, `engagement` 0..1 the clutch.
  void Step(float dt, float throttle, float drivenRPM, float engagement);

 private:
  float overrideRPM_ = 0;
};

}  // namespace engine::vehicle
