/*
 * Turns a wheel's braking and the car's speed into a new disc temperature each physics step and
 * hands it to the glow. UpdateBrakeTemperature gathers the inputs, Step does the arithmetic
 * without keeping state, and temperature_ carries the result into the next step. Without an
 * enabled collider or a body, the step is skipped and the temperature stays as it was.
 */
#include "vehicle/VehicleWheelTemperature.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleWheel.h"
#include "vehicle/Kinemo_WheelGlow.h"
#include "weather/WeatherManager.h"

// Torque of 1 or less adds no heat, and rolling backwards heats like rolling forwards. 1000 N·m at
// 600 rpm is about 62,800 W, which heats by about 16.3 degrees per second.
float VehicleWheelTemperature::Step(float T, float ambient, float torque, float rpm, float speed, float dt) {
  // Brake power in watts, scaled to degrees.
  if (torque > 1) T += dt * torque * (std::fabs(rpm) * 2 * std::numbers::pi_v<float> / 60) * heatMultiplier;
  // The disc settles above the air temperature: 20 degrees of air gives 40, since 1.6 * 20 is only
  // 32, while 30 gives 48.
  float floor = std::max(1.6f * ambient, 40.0f);
  // Cooling grows with the excess over the floor and with speed: 360 degrees above it at 30 m/s
  // loses 360 * 9.2 * 0.005, about 16.6 degrees per second.
  if (T - floor > 0.05f)
    T += dt * (T - floor) * (airflowCoolingMultiplier * speed + baseCoolingRate) * -temperatureDifferenceCooling;
  return T < floor ? floor : std::min(T, maxTemperature);
}

engine::vehicle::VehicleWheel* VehicleWheelTemperature::Wheel() {
  if (!wheel_) wheel_ = GetComponent<engine::vehicle::VehicleWheel>();
  return wheel_.get();
}

float VehicleWheelTemperature::GetCurrentAmbientTemperature() const {
  Weather::WeatherManager* weather = Weather::WeatherManager::Instance();
  return weather ? weather->temperatureCelsius : ambientTemperatureFallback;
}

// 20 degrees of air starts the disc at 60; a start below the floor is lifted by the first Step.
void VehicleWheelTemperature::Start() { temperature_ = 3 * GetCurrentAmbientTemperature(); }

void VehicleWheelTemperature::FixedUpdate() { UpdateBrakeTemperature(); }

void VehicleWheelTemperature::UpdateBrakeTemperature() {
  engine::vehicle::VehicleWheel* wheel = Wheel();
  engine::WheelCollider* collider = wheel ? wheel->wheelCollider() : nullptr;
  engine::vehicle::VehicleController* car = wheel ? wheel->CarController() : nullptr;
  engine::Rigidbody* body = car ? car->Rigid() : nullptr;
  if (!collider || !collider->enabled() || !body) return;
  temperature_ = Step(temperature_, GetCurrentAmbientTemperature(), collider->brakeTorque(), collider->rpm(),
                      body->velocity().magnitude(), engine::Time::fixedDeltaTime());
  // The search repeats each step until a glow turns up. The preset is applied only on finding it,
  // so later changes to glowPreset do not reach that glow.
  if (!_wheelGlow && wheel->wheelModel) {
    _wheelGlow = wheel->wheelModel->gameObject()->GetComponentInChildren<Kinemo_WheelGlow>();
    if (_wheelGlow) _wheelGlow->ApplyPreset(glowPreset);
  }
  if (_wheelGlow) _wheelGlow->SetTemperature(temperature_);
}
