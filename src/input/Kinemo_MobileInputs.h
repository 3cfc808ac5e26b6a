#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/VehicleJoystickControl.h"
#include "engine/vehicle/VehicleSteeringWheelControl.h"
#include "engine/vehicle/VehicleTouchButton.h"

/// The on-screen driving controls: pedals, steering buttons, wheel, joystick, tilt, NOS and the
/// sequential shifter, laid out by the chosen scheme and hidden while a keyboard or pad is in use.
class Kinemo_MobileInputs : public engine::MonoBehaviour {
 public:
  static Kinemo_MobileInputs* Instance();

  engine::Ref<engine::GameObject> mobileCanvas;
  engine::Ref<engine::vehicle::VehicleTouchButton> throttle, throttleSlow, brake, left, right, ebrake, nos;
  engine::Ref<engine::GameObject> sequentalTransmission;
  engine::Ref<engine::vehicle::VehicleSteeringWheelControl> steeringWheel;
  engine::Ref<engine::vehicle::VehicleJoystickControl> joystick;

  float throttleInput = 0, steerInput = 0, brakeInput = 0, ebrakeInput = 0, nosInput = 0;
  std::vector<engine::Ref<engine::GameObject>> hiddenControls;
  bool drivingControlsHidden = false;

  void HideDrivingControls();
  void RestoreDrivingControls();
  void Hide(engine::Component* component);
  void Hide(engine::GameObject* object);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void LayOut();
  void ReadButtonSteering(float dt);
  void ReadControls();
};
