#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vehicle/BrakeGlowPreset.h"

namespace engine::vehicle {
class VehicleWheel;
}
class Kinemo_WheelGlow;

/// The brake disc of a wheel: heats under braking, cools with the airflow towards the air
/// temperature and passes its temperature to the disc's glow. Sits beside the wheel's
/// VehicleWheel and steps after the car has set the brake torques.
class VehicleWheelTemperature : public engine::MonoBehaviour {
 public:
  static constexpr float ambientTemperatureFallback = 20;
  static constexpr float maxTemperature = 900;
  static constexpr float heatMultiplier = 0.00026f;
  static constexpr float baseCoolingRate = 6.2f;
  static constexpr float airflowCoolingMultiplier = 0.1f;
  static constexpr float temperatureDifferenceCooling = 0.005f;

  /// Preset given to the glow when the wheel first finds it.
  BrakeGlowPreset glowPreset = BrakeGlowPreset::Performance;

  /// Disc temperature, degrees Celsius.
  float Temperature() const { return temperature_; }
  /// One step of the disc model: brake torque in N·m, wheel rpm, body speed in m/s, dt in s.
  static float Step(float temperature, float ambient, float brakeTorque, float rpm, float speed, float dt);

  void Start() override;
  void FixedUpdate() override;

 private:
  void UpdateBrakeTemperature();
  float GetCurrentAmbientTemperature() const;
  engine::vehicle::VehicleWheel* Wheel();

  float temperature_ = 0;
  engine::Ref<engine::vehicle::VehicleWheel> wheel_;
  engine::Ref<Kinemo_WheelGlow> _wheelGlow;
};
