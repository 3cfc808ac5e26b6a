#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class OnScreenJoystick;
class RectTransform;
}  // namespace engine
namespace engine::input {
class InputAction;
class InputActionAsset;
class InputActionMap;
}  // namespace engine::input

namespace Corvane::Drone {

class DragPanel;
class DroneController;
class DroneHud;

/// Feeds the drone every frame from the HUD's sticks and the "Drone" keys and pad controls:
/// flight, lift, zoom, tilt and look.
class MovementInput : public engine::MonoBehaviour {
 public:
  static constexpr const char* MapName = "Drone";

  engine::Ref<DroneController> _controller;
  engine::Ref<DragPanel> _dragPanel;
  /// Horizontal strafes, vertical flies forward.
  engine::Ref<engine::OnScreenJoystick> _movementJoystick;
  engine::Ref<engine::RectTransform> _heightStick, _fovStick, _tiltStick;
  float _minFov = 20, _maxFov = 100;
  /// Degrees per second at full deflection.
  float _fovRate = 25;
  float _tiltRate = 60;
  float _minTilt = -178, _maxTilt = 178;
  /// The asset holding the "Drone" map; it outlives the scene (loaded resources are kept).
  engine::input::InputActionAsset* _actions = nullptr;
  float _gamepadLookRate = 180;

  void SetMoveSpeed(float acceleration);
  void SetLookSensivity(float sensitivity);
  /// Clamped to the field-of-view range.
  void SetFov(float degrees);
  /// A drag delta from the HUD's drag surface.
  void Rotate(engine::Vector2 delta);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool FovTiltSticksLive() const;
  void ReadDevices();
  void Subscribe();
  void Unsubscribe();
  void DroneStateChanged(bool entered);
  void SetMapEnabled(bool enabled);

  engine::Ref<engine::OnScreenJoystick> _height, _fov, _tilt;
  engine::Ref<DroneHud> _hud;
  engine::input::InputActionMap* _droneMap = nullptr;
  engine::input::InputAction *_moveAction = nullptr, *_liftAction = nullptr, *_zoomAction = nullptr,
                             *_tiltAction = nullptr, *_lookAction = nullptr;
  bool _subscribed = false;
  engine::Vector2 _deviceMove;
  float _deviceLift = 0, _deviceZoom = 0, _deviceTilt = 0;
  engine::Vector2 _deviceLook;
};

}  // namespace Corvane::Drone
