#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/vehicle/DriverInputs.h"
#include "engine/vehicle/VehicleComponent.h"

namespace engine {
class Rigidbody;
}

namespace engine::vehicle {

class VehicleAeroDynamics;
class VehicleClutch;
class VehicleDifferential;
class VehicleEngineSound;
class VehicleEngine;
class VehicleGearbox;
class VehicleInputComponent;
class VehicleLights;
class VehicleWheel;
class VehicleWiperSwitch;

/// The root of a car: reads the driver's inputs each physics step and runs engine, clutch,
/// gearbox, differential and wheels in that order.
class VehicleController : public MonoBehaviour {
 public:
  /// Driving commands are applied only while true.
  bool canControl = true;
  /// Inputs come from outside (another client, a replay); the player's devices are ignored.
  bool externalControl = false;
  /// Set by the registry for the registered player car.
  bool isPlayerVehicle = false;
  /// Headlight flash and horn switches, set by the race interface.
  bool lightsFlash = false;
  bool horn = false;
  /// Steering: lock at standstill and at `highSpeedSteerAt` km/h, degrees; input follows at this rate per second.
  float highSpeedSteerAngle = 12;
  float highSpeedSteerAt = 140;
  float steerInputSpeed = 5;
  /// Air drag: coefficient x frontal area, m².
  float dragArea = 0.75f;
  /// Lamp damage: components within `lightDamageRadius` m of a contact point get the contact's
  /// impulse (N·s) times `lightDamageMultiplier`.
  float lightDamageMultiplier = 0.0005f;
  float lightDamageRadius = 1;
  /// The top speed the car is rated for, km/h; headless it is a setting only.
  float maximumSpeed = 260;

  /// Readouts, updated every physics step. Speeds in km/h, `speed` negative in reverse.
  float speed = 0;
  float absoluteSpeed = 0;
  float speedMph = 0;
  float engineRPM = 0;
  int direction = 1;
  bool reversingNow = false;
  bool NGearNow = false;
  int currentGear = 0;
  /// Processed inputs of the last step (0..1, steering -1..1).
  float throttleInput_V = 0;
  float brakeInput_V = 0;
  float steerInput_V = 0;
  float handbrakeInput_V = 0;
  float clutchInput_V = 0;

  /// The registered player car while control is allowed and nobody drives it from outside.
  bool IsControllableByPlayer() const { return isPlayerVehicle && canControl && !externalControl; }
  bool engineRunning() const;
  void SetEngineRunning(bool running);

  /// True while any wheel touches the ground; a car without wheels counts as grounded.
  bool IsGrounded();
  Rigidbody* Rigid();
  VehicleEngine* Engine();
  VehicleClutch* Clutch();
  VehicleGearbox* Gearbox();
  VehicleDifferential* Differential();
  VehicleLights* Lights();
  VehicleInputComponent* InputComponent();
  VehicleAeroDynamics* AeroDynamics();
  /// The car's component of type T, add-ons of the game included: the one registered last, else the
  /// first among the car's children (inactive included), which then takes the slot. May be none.
  template <class T>
  T* GetVehicleComponent();
  /// Every wheel under the car, in hierarchy order.
  const std::vector<VehicleWheel*>& Wheels();
  /// The first engine sound of the car that is active and enabled, or none. The sounds are
  /// searched among the active children while none is known.
  VehicleEngineSound* EngineSoundComponent();
  /// The car's wiper control among its active children, cached once found; may be none.
  VehicleWiperSwitch* WiperAutoController();

  /// Puts a component in its type's slot (called by the component).
  void RegisterComponent(VehicleComponent* component);
  /// Undoes the damage: every registered component's OnRepair.
  void Repair();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  template <class T>
  T* Slot(Ref<T>& slot);
  void ReadInputs(float dt);
  void Drive(float dt);

  Ref<Rigidbody> rigid_;
  Ref<VehicleEngine> engine_;
  Ref<VehicleClutch> clutch_;
  Ref<VehicleGearbox> gearbox_;
  Ref<VehicleDifferential> differential_;
  Ref<VehicleLights> lights_;
  Ref<VehicleInputComponent> input_;
  Ref<VehicleAeroDynamics> aero_;
  std::vector<Ref<VehicleComponent>> components_;
  std::vector<VehicleWheel*> wheels_;
  std::vector<Ref<VehicleWheel>> wheelRefs_;
  std::vector<Ref<VehicleEngineSound>> engineSounds_;
  Ref<VehicleWiperSwitch> wiperSwitch_;
  bool wheelsFound_ = false;
  DriverInputs raw_;
};

template <class T>
T* VehicleController::GetVehicleComponent() {
  if constexpr (std::is_base_of_v<VehicleComponent, T>) {
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
      if (T* t = dynamic_cast<T*>(it->get())) return t;
  }
  T* found = GetComponentInChildren<T>(true);
  if constexpr (std::is_base_of_v<VehicleComponent, T>) {
    if (found) found->SetCarController(this);
  }
  return found;
}

}  // namespace engine::vehicle
