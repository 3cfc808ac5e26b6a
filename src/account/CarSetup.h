#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One catalogue car's vehicle figures (resource "CarSetups"): body size and mass, engine,
/// gearing, drag, driven wheels, speed limiter and stability aids.
struct CarSetup {
  std::string playerCar;
  float mass = 1500;
  float length = 4.6f;
  float width = 1.8f;
  float height = 1.45f;
  float wheelbase = 2.8f;
  float wheelRadius = 0.33f;
  float maximumTorqueAsNM = 350;
  float peakRPM = 4500;
  float maxEngineRPM = 7000;
  std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.95f, 0.8f};
  float finalDriveRatio = 3.5f;
  /// Drag coefficient x frontal area, m².
  float dragArea = 0.7f;
  /// "rear", "front" or "all".
  std::string drive = "rear";
  bool turboCharged = false;
  /// The speed limiter's top speed per forward gear, km/h; none: the car has no limiter.
  std::vector<float> limitSpeedAtGear;
  /// The top speed the car is rated for, km/h (the showroom's speed bar).
  float maximumSpeed = 260;
  /// The stability aids' helpers, 0..1 (the showroom's handling bar).
  float tractionHelperStrength = 0.1f;
  float steerHelperStrength = 0.1f;

  template <class V>
  void Fields(V& v) {
    v("playerCar", playerCar);
    v("mass", mass);
    v("length", length);
    v("width", width);
    v("height", height);
    v("wheelbase", wheelbase);
    v("wheelRadius", wheelRadius);
    v("maximumTorqueAsNM", maximumTorqueAsNM);
    v("peakRPM", peakRPM);
    v("maxEngineRPM", maxEngineRPM);
    v("gearRatios", gearRatios);
    v("finalDriveRatio", finalDriveRatio);
    v("dragArea", dragArea);
    v("drive", drive);
    v("turboCharged", turboCharged);
    v("limitSpeedAtGear", limitSpeedAtGear);
    v("maximumSpeed", maximumSpeed);
    v("tractionHelperStrength", tractionHelperStrength);
    v("steerHelperStrength", steerHelperStrength);
  }
};

/// The table of every catalogue car's figures.
struct CarSetups {
  std::vector<CarSetup> cars;

  template <class V>
  void Fields(V& v) {
    v("cars", cars);
  }

  /// The loaded table; null when the resource is missing.
  static std::shared_ptr<const CarSetups> Instance();
  /// The car's figures, or the defaults for a car the table does not list.
  static CarSetup For(std::string_view playerCar);
};
