/*
 * Turns the on-screen driving controls into throttle, steering, brake, handbrake and NOS values,
 * held in public fields. Each `Update` first decides whether the canvas and the driving controls
 * are shown, then lays out the chosen scheme, steers by the buttons and adds the other controls.
 * That order matters: the button step depends on which buttons the layout left active, and the
 * last step adds to its result before clamping. `hiddenControls` and `drivingControlsHidden` carry
 * the hidden state from frame to frame.
 */
#include "input/Kinemo_MobileInputs.h"

#include <cmath>

#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleAddons.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/SteeringRates.h"
#include "input/TouchControlsPolicy.h"
#include "vehicle/Kinemo_Settings.h"

using engine::vehicle::MobileController;

namespace {

engine::Ref<Kinemo_MobileInputs> instance;

const bool registered = engine::OnReset([] { instance.reset(); });

// Calls SetActive only on a real change, since the layout asks for the same state every frame.
void Show(engine::Component* control, bool shown) {
  if (control && control->gameObject()->activeSelf() != shown) control->gameObject()->SetActive(shown);
}

void Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Looks at the whole hierarchy, so a button under an inactive parent counts as off screen.
bool Active(engine::Component* control) { return control && control->gameObject()->activeInHierarchy(); }

}  // namespace

Kinemo_MobileInputs* Kinemo_MobileInputs::Instance() { return instance.get(); }

void Kinemo_MobileInputs::Awake() { instance = this; }

void Kinemo_MobileInputs::OnDestroy() {
  // A newer instance may have taken the slot in its `Awake`; the older one must not clear it.
  if (instance.get() == this) instance.reset();
}

void Kinemo_MobileInputs::Hide(engine::Component* component) {
  if (component) Hide(component->gameObject());
}

void Kinemo_MobileInputs::Hide(engine::GameObject* object) {
  // Controls that are already off are not recorded, so restoring does not switch on something this
  // object did not hide.
  if (!object || !object->activeSelf()) return;
  hiddenControls.emplace_back(object);
  object->SetActive(false);
}

void Kinemo_MobileInputs::HideDrivingControls() {
  drivingControlsHidden = true;
  for (engine::Component* control : std::initializer_list<engine::Component*>{
           throttle.get(), throttleSlow.get(), brake.get(), left.get(), right.get(), ebrake.get(), nos.get(),
           steeringWheel.get(), joystick.get()})
    Hide(control);
  Hide(sequentalTransmission.get());
}

void Kinemo_MobileInputs::RestoreDrivingControls() {
  for (auto& control : hiddenControls)
    if (control) control->SetActive(true);
  hiddenControls.clear();
  drivingControlsHidden = false;
}

void Kinemo_MobileInputs::Update() {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  if (!settings->mobileControllerEnabled()) {
    Show(mobileCanvas.get(), false);
    return;
  }
  Show(mobileCanvas.get(), true);
  if (!GameInput::TouchControlsPolicy::ShowDrivingControls()) {
    if (!drivingControlsHidden) HideDrivingControls();
    // The controls are no longer read from here on, so a pedal held at the moment of hiding would
    // otherwise stay pressed.
    throttleInput = steerInput = brakeInput = ebrakeInput = nosInput = 0;
    return;
  }
  // Restoring comes before `LayOut`, which then corrects whatever no longer fits if the scheme or
  // transmission changed in the meantime.
  if (drivingControlsHidden) RestoreDrivingControls();
  LayOut();
  ReadButtonSteering(engine::Time::deltaTime());
  ReadControls();
}

void Kinemo_MobileInputs::LayOut() {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  Show(sequentalTransmission.get(), settings->transmissionType == TransmissionType::Manual);
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  // Without an active player car the NOS button keeps its present state.
  if (auto* car = registry ? registry->activePlayerVehicle.get() : nullptr) {
    auto* addons = car->GetVehicleComponent<engine::vehicle::VehicleAddons>();
    Show(nos.get(), addons && addons->nos);
  }
  MobileController scheme = settings->mobileController;
  Show(steeringWheel.get(), scheme == MobileController::SteeringWheel);
  Show(joystick.get(), scheme == MobileController::Joystick);
  Show(left.get(), scheme == MobileController::TouchScreen);
  Show(right.get(), scheme == MobileController::TouchScreen);
  if (scheme == MobileController::Gyro)
    if (auto* accelerometer = engine::input::Accelerometer::current(); accelerometer && !accelerometer->enabled())
      engine::input::InputSystem::EnableDevice(accelerometer);
}

void Kinemo_MobileInputs::ReadButtonSteering(float dt) {
  // The main pedal wins while pressed; otherwise the slow one supplies the value.
  if (throttle && throttleSlow) throttleInput = throttle->isPressing ? throttle->Value : throttleSlow->Value;
  else if (throttle) throttleInput = throttle->Value;
  // Without both buttons on screen the steer starts from rest each frame, or the last value would stick.
  if (!left || !right || !Active(left.get()) || !Active(right.get())) {
    steerInput = 0;
    return;
  }
  // Target of the steer: 1 for right, -1 for left, 0 for both or neither.
  float d = (right->isPressing ? 1.0f : 0.0f) - (left->isPressing ? 1.0f : 0.0f);
  float c = steerInput;
  SteeringRates rates = SteeringRates::ForPlayerCar();
  // Gravity applies when the steer falls back or has to cross the centre, sensitivity when it
  // builds up. At c = 0.2 with right held, d = 1 has the same sign and is larger, so sensitivity
  // applies; if that times sharpness is 5 and dt is 0.02, the steer moves by 0.1 to 0.3.
  bool returning = std::fabs(d) < std::fabs(c) || engine::Mathf::Sign(c) != engine::Mathf::Sign(d) ||
                   (!left->isPressing && !right->isPressing);
  float rate = (returning ? rates.gravity : rates.sensitivity) * rates.sharpness;
  steerInput = engine::Mathf::MoveTowards(c, d, rate * dt);
}

void Kinemo_MobileInputs::ReadControls() {
  Kinemo_Settings* settings = Kinemo_Settings::Instance();
  if (steeringWheel) {
    float w = steeringWheel->input;
    // An exponent above 1 softens small turns: with a multiplier of 1 it is about 1.18, so a wheel
    // input of 0.5 gives about 0.44. The sign is put back separately because `pow` gets the
    // magnitude.
    float power = 1.0f / (Kinemo_Settings::BehaviorType::sensitivityMultiplier * 0.85f);
    steerInput += engine::Mathf::Sign(w) * std::pow(std::fabs(w), power);
  }
  if (joystick) steerInput += joystick->inputHorizontal;
  if (brake) brakeInput = brake->Value;
  if (ebrake) ebrakeInput = ebrake->Value;
  if (nos) nosInput = nos->Value;
  // NOS also opens the throttle: 0.4 of pedal plus 1 of NOS makes 1.4, which the clamp below cuts
  // to 1.
  throttleInput += nosInput;
  if (settings->mobileController == MobileController::Gyro)
    if (auto* accelerometer = engine::input::Accelerometer::current(); accelerometer && accelerometer->enabled())
      steerInput += accelerometer->acceleration().x * settings->gyroSensitivity;
  // Clamping waits until all sources are summed, so wheel, joystick and tilt can offset one
  // another first.
  throttleInput = engine::Mathf::Clamp01(throttleInput);
  brakeInput = engine::Mathf::Clamp01(brakeInput);
  ebrakeInput = engine::Mathf::Clamp01(ebrakeInput);
  nosInput = engine::Mathf::Clamp01(nosInput);
  steerInput = engine::Mathf::Clamp(steerInput, -1.0f, 1.0f);
}
