/*
 * Builds the player's driving inputs in Update and passes them to the vehicle package.
 * KeyboardInputs fills the shared record from the action asset or from the legacy axes, as the
 * settings choose, and MobileInputs then merges the touch controls into it; an override skips both
 * steps and sends the stored record as it is. The record outlives the frame because keyboard
 * smoothing starts from its last values. Buttons don't pass through the record: action callbacks
 * or legacy key checks raise the static events instead.
 */
#include "input/VehicleInputManager.h"

#include <cmath>

#include "engine/core/KeptSlot.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleInputManager.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/InputDeviceTracker.h"
#include "input/InputModeService.h"
#include "input/InputRebinding.h"
#include "input/Kinemo_MobileInputs.h"
#include "input/SteeringRates.h"
#include "vehicle/Kinemo_Settings.h"

using engine::input::CallbackContext;
using engine::input::InputAction;
using engine::vehicle::DriverInputs;

engine::StaticEvent<> VehicleInputManager::OnChangedCamera;
engine::StaticEvent<bool> VehicleInputManager::OnLookBack;
engine::StaticEvent<bool> VehicleInputManager::OnHoldOrbit;
engine::StaticEvent<bool> VehicleInputManager::OnHighBeam;
engine::StaticEvent<> VehicleInputManager::OnLowBeam;
engine::StaticEvent<> VehicleInputManager::OnIndicatorLeft;
engine::StaticEvent<> VehicleInputManager::OnIndicatorRight;
engine::StaticEvent<> VehicleInputManager::OnIndicatorAll;
engine::StaticEvent<> VehicleInputManager::OnGearShiftedUp;
engine::StaticEvent<> VehicleInputManager::OnGearShiftedDown;
engine::StaticEvent<> VehicleInputManager::OnStartEngine;
engine::StaticEvent<> VehicleInputManager::OnStopEngine;
engine::StaticEvent<> VehicleInputManager::OnRecord;
engine::StaticEvent<> VehicleInputManager::OnReplay;
engine::StaticEvent<> VehicleInputManager::OnTrailDetach;

namespace {

// Driving map 0, camera map 1.
constexpr int Throttle = 0, Brake = 1, Steering = 2, Handbrake = 3, HighBeam = 6, IndicatorRight = 7,
              IndicatorLeft = 8, IndicatorAll = 9, GearUp = 10, GearDown = 11, Nos = 12, Clutch = 22;
// These are positions within the asset's maps, so they have to match its order; a shifted action
// would be read or subscribed under the wrong role.
constexpr int MouseLook = 0, ChangeCamera = 1, LookBack = 2, HoldOrbit = 4, OrbitStick = 5;

using Handler = void (VehicleInputManager::*)(const CallbackContext&);
// canceled is null for actions that only matter on press.
struct Callbacks {
  int map, index;
  Handler performed, canceled;
};

// Pedals move toward their key's value at the button rates, without the speed factor.
float Smooth(float current, InputAction* action, const SteeringRates& rates, float dt) {
  // A missing action counts as 0, so the pedal runs back at the gravity rate. With a rate of 5 and
  // a dt of 0.02 the value moves by at most 0.1.
  float target = action ? action->ReadFloat() : 0.0f;
  float rate = action && action->IsPressed() ? rates.buttonSensitivity : rates.buttonGravity;
  return engine::Mathf::MoveTowards(current, target, rate * dt);
}

float Read(InputAction* action) { return action ? action->ReadFloat() : 0.0f; }

}  // namespace

VehicleInputManager* VehicleInputManager::Instance() {
  return engine::KeptSlot<VehicleInputManager>::Instance("VehicleInputManager");
}

void VehicleInputManager::Awake() { engine::KeptSlot<VehicleInputManager>::Claim(this); }

void VehicleInputManager::OverrideInputs(const DriverInputs& record) {
  inputs = record;
  overrideInputs = true;
}

void VehicleInputManager::Update() {
  // Action callbacks that are already subscribed can still raise their events during an override,
  // while the legacy key checks stop with the skipped read.
  if (!overrideInputs) {
    KeyboardInputs();
    inputs = MobileInputs();
  }
  engine::vehicle::VehicleInputManager::SetPlayerInputs(inputs);
}

void VehicleInputManager::OnDestroy() {
  engine::KeptSlot<VehicleInputManager>::Release(this);
  if (!inputActionsInstance) return;
  // The callbacks have to go before the pointer is cleared: Action finds its actions through
  // inputActionsInstance, so the reverse order would remove nothing and leave handlers bound to a
  // destroyed object.
  SetActionCallbacks(false);
  inputActionsInstance = nullptr;
}

void VehicleInputManager::Wipers() { engine::vehicle::VehicleInputManager::PressWipers(); }

// Returns null when the asset or the map is absent, so callers test the result before use.
InputAction* VehicleInputManager::Action(int map, int index) const {
  auto* m = inputActionsInstance ? inputActionsInstance->MapAt(map) : nullptr;
  return m ? m->ActionAt(index) : nullptr;
}

void VehicleInputManager::KeyboardInputs() {
  if (!Kinemo_Settings::Instance()->useNewInputSystem) return ReadLegacyInputs();
  if (!inputActionsInstance) TakeActions();
  // A failed load leaves the pointer null, so the next read tries again.
  if (!inputActionsInstance) return;
  ReadActions();
}

void VehicleInputManager::TakeActions() {
  inputActionsInstance = engine::input::InputActionAsset::Load(ActionsResource);
  if (!inputActionsInstance) return;
  inputActionsInstance->Enable();
  SetActionCallbacks(true);
  GameInput::InputModeService::RegisterDrivingActions(inputActionsInstance);
  GameInput::InputRebinding::Load(inputActionsInstance, GameInput::InputRebinding::CarKey);
}

void VehicleInputManager::ReadActions() {
  for (int index : {Steering, Throttle, Brake, Handbrake, Nos}) ReportActiveDevice(Action(0, index));
  ReportActiveDevice(Action(1, OrbitStick));

  // The device of the active steering control decides between smoothing and direct reading. With
  // no active control the last choice holds while a keyboard exists, so a released key still eases
  // the steering back instead of dropping it to 0 at once.
  InputAction* steering = Action(0, Steering);
  if (auto* control = steering ? steering->activeControl() : nullptr)
    wasKeyboard = dynamic_cast<engine::input::Keyboard*>(&control->device()) != nullptr;
  else if (!engine::input::Keyboard::current())
    wasKeyboard = false;

  if (wasKeyboard) {
    SteeringRates rates = SteeringRates::ForPlayerCar();
    float dt = engine::Time::deltaTime();
    float target = Read(steering), current = inputs.steerInput;
    // Steering builds up at the sensitivity rate only while a held key asks for at least the
    // current amount on the same side. From 0.3 toward 1 it does; a release or a target of -1 uses
    // gravity, in the second case until the value has changed sides.
    bool following = steering && steering->IsPressed() && engine::Mathf::Sign(target) == engine::Mathf::Sign(current) &&
                     std::fabs(target) >= std::fabs(current);
    float rate = following ? rates.sensitivity : rates.gravity;
    inputs.steerInput = engine::Mathf::MoveTowards(current, target, rate * rates.sharpness * dt);
    inputs.throttleInput = Smooth(inputs.throttleInput, Action(0, Throttle), rates, dt);
    inputs.brakeInput = Smooth(inputs.brakeInput, Action(0, Brake), rates, dt);
    inputs.handbrakeInput = Smooth(inputs.handbrakeInput, Action(0, Handbrake), rates, dt);
    inputs.nosInput = Smooth(inputs.nosInput, Action(0, Nos), rates, dt);
    inputs.clutchInput = Smooth(inputs.clutchInput, Action(0, Clutch), rates, dt);
  } else {
    // Without a keyboard in charge the values go in directly, with no smoothing.
    inputs.steerInput = Read(steering);
    inputs.throttleInput = Read(Action(0, Throttle));
    inputs.brakeInput = Read(Action(0, Brake));
    inputs.handbrakeInput = Read(Action(0, Handbrake));
    inputs.nosInput = Read(Action(0, Nos));
    inputs.clutchInput = Read(Action(0, Clutch));
  }
  InputAction* look = Action(1, MouseLook);
  InputAction* orbit = Action(1, OrbitStick);
  inputs.mouseInput = look ? look->ReadVector2() : engine::Vector2();
  inputs.orbitStickInput = orbit ? orbit->ReadVector2() : engine::Vector2();
}

void VehicleInputManager::ReadLegacyInputs() {
  using engine::Mathf;
  using engine::input::Input;
  using engine::input::KeyCode;
  inputs.throttleInput = Mathf::Clamp01(Input::GetAxis("Kinemo_Throttle"));
  // The brake axis counts downward: -0.6 gives a brake of 0.6, and positive values clamp to 0.
  inputs.brakeInput = Mathf::Clamp01(-Input::GetAxis("Kinemo_Brake"));
  inputs.steerInput = Mathf::Clamp(Input::GetAxis("Kinemo_Steering"), -1.0f, 1.0f);
  inputs.clutchInput = Mathf::Clamp01(Input::GetAxis("Kinemo_Clutch"));
  inputs.handbrakeInput = Mathf::Clamp01(Input::GetAxis("Kinemo_Handbrake"));
  inputs.nosInput = Mathf::Clamp01(Input::GetAxis("Kinemo_Nos"));
  inputs.mouseInput = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};
  const std::pair<KeyCode, engine::StaticEvent<>*> presses[] = {
      {KeyCode::I, &OnStartEngine},       {KeyCode::O, &OnStopEngine},        {KeyCode::LeftShift, &OnGearShiftedUp},
      {KeyCode::LeftControl, &OnGearShiftedDown}, {KeyCode::C, &OnChangedCamera}, {KeyCode::L, &OnLowBeam},
      {KeyCode::Q, &OnIndicatorLeft},     {KeyCode::E, &OnIndicatorRight},    {KeyCode::Z, &OnIndicatorAll},
      {KeyCode::R, &OnRecord},            {KeyCode::P, &OnReplay},            {KeyCode::T, &OnTrailDetach}};
  for (const auto& [key, event] : presses)
    if (Input::GetKeyDown(key)) event->Raise();
  if (Input::GetKeyDown(KeyCode::K)) OnHighBeam.Raise(true);
  // Raised on each legacy read with the current key state, so listeners get repeated values, while
  // the action callbacks raise it on press and release.
  OnLookBack.Raise(Input::GetKey(KeyCode::B));
}

void VehicleInputManager::ReportActiveDevice(InputAction* action) {
  auto* control = action ? action->activeControl() : nullptr;
  // Values below the default dead zone don't count, so a slightly drifting stick isn't reported as
  // the active device.
  if (!control || control->magnitude() < engine::input::InputSystem::settings().defaultDeadzoneMin) return;
  GameInput::InputDeviceTracker::Report(&control->device());
}

// Adding and removing walk the same table, which keeps each subscription paired with its removal;
// a new button action needs one entry here.
void VehicleInputManager::SetActionCallbacks(bool add) {
  static constexpr Callbacks table[] = {
      {0, HighBeam, &VehicleInputManager::HighBeamPerformed, &VehicleInputManager::HighBeamCanceled},
      {0, IndicatorRight, &VehicleInputManager::IndicatorRightPerformed, nullptr},
      {0, IndicatorLeft, &VehicleInputManager::IndicatorLeftPerformed, nullptr},
      {0, IndicatorAll, &VehicleInputManager::IndicatorAllPerformed, nullptr},
      {0, GearUp, &VehicleInputManager::GearUpPerformed, nullptr},
      {0, GearDown, &VehicleInputManager::GearDownPerformed, nullptr},
      {1, ChangeCamera, &VehicleInputManager::ChangeCameraPerformed, nullptr},
      {1, LookBack, &VehicleInputManager::LookBackPerformed, &VehicleInputManager::LookBackCanceled},
      {1, HoldOrbit, &VehicleInputManager::HoldOrbitPerformed, &VehicleInputManager::HoldOrbitCanceled},
  };
  for (const Callbacks& entry : table) {
    InputAction* action = Action(entry.map, entry.index);
    if (!action) continue;
    if (add) {
      action->performed.Add(this, entry.performed);
      if (entry.canceled) action->canceled.Add(this, entry.canceled);
    } else {
      action->performed.Remove(this, entry.performed);
      if (entry.canceled) action->canceled.Remove(this, entry.canceled);
    }
  }
}

// Changes inputs in place and returns it. For pedals the larger value wins, so 0.4 from a key and
// 0.7 from touch give 0.7; the clutch and the look inputs aren't merged.
DriverInputs VehicleInputManager::MobileInputs() {
  Kinemo_MobileInputs* touch = Kinemo_MobileInputs::Instance();
  if (!touch) return inputs;
  inputs.throttleInput = std::max(inputs.throttleInput, touch->throttleInput);
  inputs.brakeInput = std::max(inputs.brakeInput, touch->brakeInput);
  inputs.nosInput = std::max(inputs.nosInput, touch->nosInput);
  inputs.handbrakeInput = std::max(inputs.handbrakeInput, touch->ebrakeInput);
  // Steering is signed, so magnitudes are compared: 0.3 from a key and -0.8 from touch give -0.8,
  // and a tie goes to touch.
  if (!(std::fabs(inputs.steerInput) > std::fabs(touch->steerInput))) inputs.steerInput = touch->steerInput;
  return inputs;
}
