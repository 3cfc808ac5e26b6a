#pragma once

#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Coroutine.h"

namespace engine {
class Routine;
class Slider;
class Text;
namespace vehicle {
class VehicleController;
class VehicleWheel;
}
}  // namespace engine

/// The showroom's performance panel: top speed, torque, pull, mass and drive layout of the car on show.
class LN_CarStats : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> maxSpeedText, powerText, dynamicsText, massText, drivetrainText;
  engine::Ref<engine::Slider> maxSpeed, power, dynamics, mass;
  engine::Ref<engine::vehicle::VehicleController> car;

  /// Top speed in km/h from wheel size, top gear, final drive and rev limit, capped by the limiter.
  float CalculateMaxSpeed();
  static float CalculateMaxSpeed(engine::vehicle::VehicleController& car);
  /// Peak horsepower over an rpm range of a normalised torque curve; logs each step.
  static float CalculateMaxHorsePower(const std::function<float(float)>& curve, float minRpm, float maxRpm,
                                      float torque, float rpmStep);
  /// "AWD", "FWD", "RWD" or "" by which axles are powered.
  static std::string Drivetrain(engine::vehicle::VehicleController& car);
  /// Wheels ahead of the car's centre make up the front axle.
  static bool IsFrontWheel(engine::vehicle::VehicleController& car, engine::vehicle::VehicleWheel& wheel);

  void Update() override;

 private:
  engine::Routine UpdateValues();
  engine::Coroutine running_;
};
