/*
 * Adds up the on-screen sticks and the action map's devices each frame and turns the sums into
 * movement, rotation, field of view and tilt. Awake resolves the sticks and actions, and the drone
 * state event later switches the map on and off. Update calls ReadDevices first, so the steps
 * after it work on this frame's device values or on zeros. A stick or action that was not found
 * simply adds nothing.
 */
#include "drone/MovementInput.h"

#include <cmath>
#include <string>

#include "drone/DragPanel.h"
#include "drone/DroneController.h"
#include "drone/DroneHud.h"
#include "drone/DroneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Drone {

namespace {

engine::OnScreenJoystick* StickOn(const engine::Ref<engine::RectTransform>& rect) {
  return rect ? rect->gameObject()->GetComponent<engine::OnScreenJoystick>() : nullptr;
}

// True only while the selected object is a focused input field, so that typed letters do not also
// steer the drone.
bool TypingInTextField() {
  engine::EventSystem* events = engine::EventSystem::current();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  return field && field->isFocused();
}

// The drone's controls keep full speed while the photo capture slows the game down.
float FrameTime() { return engine::Time::unscaledDeltaTime(); }

}  // namespace

void MovementInput::Awake() {
  _height = StickOn(_heightStick);
  _fov = StickOn(_fovStick);
  _tilt = StickOn(_tiltStick);
  _hud = gameObject()->GetComponent<DroneHud>();
  if (!_actions) return;
  _droneMap = _actions->FindActionMap(MapName);
  if (!_droneMap) {
    engine::Debug::LogWarning("[Drone] " + _actions->name() +
                              " has no 'Drone' action map — keyboard and gamepad are off.");
    return;
  }
  // A missing action stays null and is skipped in ReadDevices, so the other controls keep working.
  auto find = [this](engine::input::InputAction*& into, const char* name) {
    into = _droneMap->FindAction(name);
    if (!into)
      engine::Debug::LogWarning("[Drone] The Drone map of " + _actions->name() + " has no '" + name +
                                "' action — that control is off.");
  };
  find(_moveAction, "Move");
  find(_liftAction, "Lift");
  find(_zoomAction, "Zoom");
  find(_tiltAction, "Tilt");
  find(_lookAction, "Look");
}

void MovementInput::OnEnable() { Subscribe(); }

void MovementInput::Start() { Subscribe(); }

void MovementInput::OnDisable() { Unsubscribe(); }

void MovementInput::OnDestroy() { Unsubscribe(); }

// OnEnable and Start both come here; the flag keeps the handler from being added twice.
void MovementInput::Subscribe() {
  if (_subscribed) return;
  DroneManager::OnStateChanged.Add(this, &MovementInput::DroneStateChanged);
  _subscribed = true;
}

void MovementInput::Unsubscribe() {
  if (_subscribed) DroneManager::OnStateChanged.Remove(this, &MovementInput::DroneStateChanged);
  _subscribed = false;
  // Runs even when nothing was subscribed, so a disabled component leaves the map off.
  SetMapEnabled(false);
}

void MovementInput::DroneStateChanged(bool entered) { SetMapEnabled(entered); }

void MovementInput::SetMapEnabled(bool enabled) {
  if (!_droneMap) return;
  if (enabled)
    _droneMap->Enable();
  else
    _droneMap->Disable();
}

void MovementInput::SetMoveSpeed(float acceleration) {
  if (_controller) _controller->acceleration = acceleration;
}

void MovementInput::SetLookSensivity(float sensitivity) {
  if (_dragPanel) _dragPanel->lookSensivity = sensitivity;
}

void MovementInput::SetFov(float degrees) {
  if (DroneManager* manager = DroneManager::instance())
    manager->SetFoV(engine::Mathf::Clamp(degrees, _minFov, _maxFov));
}

void MovementInput::Rotate(engine::Vector2 delta) {
  if (_controller) _controller->Rotate(delta * 1.25f);
}

// Gates the on-screen sticks only; device zoom and tilt do not pass through here. Without a hud,
// an open panel is the one thing that blocks them.
bool MovementInput::FovTiltSticksLive() const {
  return !DroneHud::AnyPanelOpen() && (!_hud || _hud->SticksEnabled());
}

void MovementInput::ReadDevices() {
  // Cleared before the checks, so an early return yields no device input instead of repeating the
  // last frame's.
  _deviceMove = _deviceLook = engine::Vector2::zero();
  _deviceLift = _deviceZoom = _deviceTilt = 0;
  DroneManager* manager = DroneManager::instance();
  if (!_droneMap || !_droneMap->enabled() || !manager || !manager->Enabled() || manager->CarHasControl() ||
      TypingInTextField())
    return;
  if (_moveAction) _deviceMove = _moveAction->ReadVector2();
  if (_liftAction) _deviceLift = _liftAction->ReadFloat();
  if (_zoomAction) _deviceZoom = _zoomAction->ReadFloat();
  if (_tiltAction) _deviceTilt = _tiltAction->ReadFloat();
  if (_lookAction) _deviceLook = _lookAction->ReadVector2();
}

void MovementInput::Update() {
  ReadDevices();
  const float dt = FrameTime();
  if (_controller) {
    // Lift goes to y and the forward axis to z: a move of (0, 1) with a lift of 0.5 becomes (0,
    // 0.5, 1).
    engine::Vector3 local{_deviceMove.x, _deviceLift, _deviceMove.y};
    if (_movementJoystick) local += engine::Vector3{_movementJoystick->Horizontal(), 0, _movementJoystick->Vertical()};
    if (_height && !DroneHud::AnyPanelOpen()) local.y += _height->Vertical();
    // The length is squared, so this passes deflections above 0.01.
    if (local.sqrMagnitude() > 0.0001f) _controller->Move(local);
  }
  if (DroneManager* manager = DroneManager::instance()) {
    // With the default rate of 25, a zoom of 1 over a 0.02 s frame takes off 0.5 degrees, 60 to
    // 59.5, and SetFov clamps the result.
    float zoom = _deviceZoom;
    if (_fov && FovTiltSticksLive()) zoom += _fov->Vertical();
    // Pushing up narrows the view.
    if (std::fabs(zoom) >= 0.001f) SetFov(manager->FieldOfView() - zoom * _fovRate * dt);
    // Full tilt at the default 60 degrees per second adds 1.2 degrees in such a frame.
    float tilt = _deviceTilt;
    if (_tilt && FovTiltSticksLive()) tilt += _tilt->Horizontal();
    if (std::fabs(tilt) >= 0.001f)
      manager->SetTilt(engine::Mathf::Clamp(manager->Tilt() + tilt * _tiltRate * dt, _minTilt, _maxTilt));
  }
  // Goes straight to the controller without the 1.25 drag factor; a held stick is a rate and needs
  // dt, while a drag delta is already a distance.
  if (_controller && _deviceLook.sqrMagnitude() >= 0.0001f) _controller->Rotate(_deviceLook * _gamepadLookRate * dt);
}

}  // namespace Corvane::Drone
