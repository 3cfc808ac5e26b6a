#pragma once

#include "engine/core/MonoBehaviour.h"

/// The scene's weather: for now the air temperature the brake discs cool towards and whether
/// the scene has rain at all.
class WeatherManager : public engine::MonoBehaviour {
 public:
  /// The scene's manager: found among the active objects, else made on a new object
  /// "WeatherManager" without rain. Never none.
  static WeatherManager* Instance();

  /// Ambient air temperature, degrees Celsius.
  float temperatureCelsius = 25;
  bool rainAllowed = true;

  /// The raw rain amount; 0 where the scene has no rain.
  float Rain() const { return rainAllowed ? _rain : 0.0f; }
  void SetRain(float value) { _rain = value; }

 private:
  float _rain = 0;
};
