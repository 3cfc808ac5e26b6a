/*
 * Declares the component that owns the player's driving record and the static events for driving
 * and camera buttons. The public fields are its working state, and Update refreshes the record
 * unless an override is set. The private handlers translate action callbacks into those events,
 * and SetActionCallbacks binds and unbinds them.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/vehicle/DriverInputs.h"

namespace engine::input {
class InputAction;
class InputActionAsset;
struct CallbackContext;
}  // namespace engine::input

/// The player's one driving-input record, read from the keyboard and gamepad actions and merged
/// with the touch controls every frame, then handed to the vehicle package for the player car.
/// Found or created on first access and kept across scenes.
class VehicleInputManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* ActionsResource = "Kinemo_InputActions";

  static VehicleInputManager* Instance();

  engine::vehicle::DriverInputs inputs;
  // TakeActions subscribes the callbacks after it sets this pointer, and OnDestroy removes them
  // before clearing it, so replacing it elsewhere would strand the subscriptions.
  engine::input::InputActionAsset* inputActionsInstance = nullptr;
  bool overrideInputs = false;
  // Selects smoothed or direct reading in ReadActions and can carry over from frame to frame while
  // no steering control is active.
  bool wasKeyboard = false;

  /// Drives the player car from this record until DisableOverrideInputs.
  void OverrideInputs(const engine::vehicle::DriverInputs& record);
  // Leaves the record as it is, so keyboard smoothing goes on from the overriding values.
  void DisableOverrideInputs() { overrideInputs = false; }

  void KeyboardInputs();
  void ReportActiveDevice(engine::input::InputAction* action);
  void SetActionCallbacks(bool add);
  // Runs after KeyboardInputs, since it merges touch values into what that call has just read.
  engine::vehicle::DriverInputs MobileInputs();
  /// The dashboard's wipers button.
  void Wipers();

  // Being static, the events can be subscribed to without an instance.
  static engine::StaticEvent<> OnChangedCamera;
  static engine::StaticEvent<bool> OnLookBack;
  static engine::StaticEvent<bool> OnHoldOrbit;
  static engine::StaticEvent<bool> OnHighBeam;
  static engine::StaticEvent<> OnLowBeam;
  static engine::StaticEvent<> OnIndicatorLeft;
  static engine::StaticEvent<> OnIndicatorRight;
  static engine::StaticEvent<> OnIndicatorAll;
  static engine::StaticEvent<> OnGearShiftedUp;
  static engine::StaticEvent<> OnGearShiftedDown;
  static engine::StaticEvent<> OnStartEngine;
  static engine::StaticEvent<> OnStopEngine;
  static engine::StaticEvent<> OnRecord;
  static engine::StaticEvent<> OnReplay;
  static engine::StaticEvent<> OnTrailDetach;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeActions();
  void ReadActions();
  void ReadLegacyInputs();
  engine::input::InputAction* Action(int map, int index) const;

  // Each handler matches the member-pointer type used by the callback table, so its signature
  // can't change alone.
  void HighBeamPerformed(const engine::input::CallbackContext&) { OnHighBeam.Raise(true); }
  void HighBeamCanceled(const engine::input::CallbackContext&) { OnHighBeam.Raise(false); }
  void IndicatorRightPerformed(const engine::input::CallbackContext&) { OnIndicatorRight.Raise(); }
  void IndicatorLeftPerformed(const engine::input::CallbackContext&) { OnIndicatorLeft.Raise(); }
  void IndicatorAllPerformed(const engine::input::CallbackContext&) { OnIndicatorAll.Raise(); }
  void GearUpPerformed(const engine::input::CallbackContext&) { OnGearShiftedUp.Raise(); }
  void GearDownPerformed(const engine::input::CallbackContext&) { OnGearShiftedDown.Raise(); }
  void ChangeCameraPerformed(const engine::input::CallbackContext&) { OnChangedCamera.Raise(); }
  void LookBackPerformed(const engine::input::CallbackContext&) { OnLookBack.Raise(true); }
  void LookBackCanceled(const engine::input::CallbackContext&) { OnLookBack.Raise(false); }
  void HoldOrbitPerformed(const engine::input::CallbackContext&) { OnHoldOrbit.Raise(true); }
  void HoldOrbitCanceled(const engine::input::CallbackContext&) { OnHoldOrbit.Raise(false); }
};
