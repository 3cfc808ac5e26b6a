#pragma once

#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::vehicle {

class VehicleController;

/// How the player's car is steered on a phone.
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

/// The package's static entry points for spawning and controlling cars.
class VehicleApi {
 public:
  /// Instantiates the car template at the pose; optionally registers it as the player's car.
  /// Null (with an error) when the template has no VehicleController.
  static VehicleController* SpawnVexa(const Prefab& vehicle, const Vector3& position, const Quaternion& rotation,
                                      bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning);
  static void RegisterPlayerVehicle(VehicleController* car, bool isControllable = true, bool engineRunning = true);
  static void DeRegisterPlayerVehicle();
  static void SetControl(VehicleController* car, bool isControllable);
  static void SetEngine(VehicleController* car, bool engineRunning);
  static void SetAutomaticGear(VehicleController* car, bool automatic);
  /// Selects the handling preset by index (recorded for the settings).
  static void SetBehavior(int behaviorIndex);
  static int behavior();
  static void SetMobileController(MobileController controller);
  static MobileController mobileController();
  /// The package's steering assists (recorded headless).
  static void SetAngleHelper(bool on);
  static bool angleHelper();
  static void SetSteeringHelper(bool on);
  static bool steeringHelper();
};

}  // namespace engine::vehicle
