#pragma once

/// The steering and pedal speeds of the selected behaviour preset, for the player car's speed.
struct SteeringRates {
  float sensitivity = 0;
  float gravity = 0;
  /// Slows steering as the car gets faster.
  float sharpness = 0;
  float buttonSensitivity = 0;
  float buttonGravity = 0;

  /// Without a player car the sharpness is taken at 10 km/h.
  static SteeringRates ForPlayerCar();
  static SteeringRates AtSpeed(float speedKmh);
};
