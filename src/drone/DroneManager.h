#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
class Image;
class Slider;
}  // namespace engine
namespace engine::render {
class CameraRig;
}

namespace Corvane::Drone {

class DroneController;
class DroneGyroLook;

/// The race scene's switch between the car camera and the free-flying photo drone. It owns the
/// drone camera's look mode, its tilt (the lens roll, negated) and its field of view.
class DroneManager : public engine::MonoBehaviour {
 public:
  enum class CameraMode : std::int32_t { None = 0, Car = 1, Point = 2, Gyro = 3 };

  /// The scene's manager, or null.
  static DroneManager* instance();
  /// Raised after drone mode went on (true) or off (false).
  static engine::StaticEvent<bool> OnStateChanged;
  /// Raised when CarHasControl changes.
  static engine::StaticEvent<bool> OnCarControlChanged;

  bool Enabled() const { return enabled_; }
  DroneController* drone() const { return drone_.get(); }
  void SetDrone(DroneController* body);
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::render::CameraRig> virtualCamera;
  engine::Ref<engine::Image> carFocus, pointFocus;
  engine::Ref<engine::Slider> tiltSlider, fovSlider;
  engine::Color disabledColor = engine::Color::white();
  engine::Color enabledColor = engine::Color::red();
  /// The car, not the drone, takes the driving input while drone mode is on.
  bool CarHasControl() const { return carHasControl_; }

  /// Enters drone mode at that pose; logs an error without a manager.
  static void Enable(const engine::Vector3& position, const engine::Quaternion& rotation);
  /// Leaves drone mode; nothing without a manager.
  static void Disable();

  CameraMode cameraMode() const { return cameraMode_; }
  void SetCameraMode(CameraMode mode);
  void SetFocusCar();
  void SetFocusPoint();
  void ToggleGyro();
  /// The gyroscope look switched itself on or off.
  void NotifyGyroState(bool on);
  bool IsGyroMode() const { return cameraMode_ == CameraMode::Gyro; }
  /// The gyroscope look on this object, looked up once.
  DroneGyroLook* Gyro();

  float Tilt() const { return tiltValue_; }
  /// Degrees; the lens rolls the other way.
  void SetTilt(float degrees);
  /// The lens's vertical field of view, 0 without a camera.
  float FieldOfView() const;
  /// Degrees, unclamped.
  void SetFoV(float degrees);
  void SetSpeed(float acceleration);
  void SetCarHasControl(bool value);
  /// True keeps the car's driving input off, false gives it back.
  void SilenceCarInput(bool silence);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void EnterAt(const engine::Vector3& position, const engine::Quaternion& rotation);
  void Leave();
  void ClearLookAt();
  void AimAtCar();
  void AimAtPoint();
  void RefreshFocusIcons();
  void PushDrone();
  void PopDrone();

  engine::Ref<DroneController> drone_;
  CameraMode cameraMode_ = CameraMode::None;
  float tiltValue_ = 0;
  engine::Ref<DroneGyroLook> gyro_;
  bool gyroLookedUp_ = false;
  bool applyingMode_ = false;
  bool enabled_ = false;
  bool carHasControl_ = false;
};

}  // namespace Corvane::Drone
