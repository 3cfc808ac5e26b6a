/*
 * Moves the scene in and out of drone mode and arbitrates what steers the drone camera. The static
 * Enable and Disable find the current manager and run EnterAt or Leave, which set the objects,
 * flags and input mode first and raise OnStateChanged last. Look changes pass through
 * SetCameraMode, where a car, point or gyroscope look falls back to None if it cannot start. The
 * driving input follows from pushing or popping the Drone input mode under this manager as owner.
 */
#include "drone/DroneManager.h"

#include "drone/DroneController.h"
#include "drone/DroneGyroLook.h"
#include "drone/RecordMode.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigComposer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/InputModeService.h"

namespace Corvane::Drone {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// static objects of other source files are constructed.
engine::Ref<DroneManager>& Current() {
  static engine::Ref<DroneManager> current;
  return current;
}

const bool registered = engine::OnReset([] { Current() = nullptr; });

// Far enough for anything the drone can see on the road.
constexpr float PointRange = 1000;

}  // namespace

engine::StaticEvent<bool> DroneManager::OnStateChanged;
engine::StaticEvent<bool> DroneManager::OnCarControlChanged;

DroneManager* DroneManager::instance() { return Current().get(); }

void DroneManager::SetDrone(DroneController* body) { drone_ = body; }

void DroneManager::Awake() {
  Current() = this;
  enabled_ = false;
}

void DroneManager::OnDisable() {
  // Drone mode stays "on" for whoever asks; only the flags that outlive the scene are cleared.
  RecordMode::IsDroneEnabled = false;
  PopDrone();
}

void DroneManager::OnDestroy() {
  // Another manager's Awake may have taken the slot already; clearing it unconditionally would
  // lose the newer one.
  if (Current().get() == this) Current() = nullptr;
  RecordMode::IsDroneEnabled = false;
  PopDrone();
}

void DroneManager::Enable(const engine::Vector3& position, const engine::Quaternion& rotation) {
  DroneManager* manager = instance();
  if (!manager) {
    engine::Debug::LogError("[Drone] DroneManager.instance is null.");
    return;
  }
  manager->EnterAt(position, rotation);
}

void DroneManager::Disable() {
  if (DroneManager* manager = instance()) manager->Leave();
}

void DroneManager::EnterAt(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!drone_ || !canvas || !virtualCamera) {
    engine::Debug::LogError("[Drone] Missing drone / canvas / virtualCamera references.");
    return;
  }
  drone_->transform()->SetPositionAndRotation(position, rotation);
  // The rigidbody gets the pose too, so physics and transform start from the same place.
  if (drone_->rb) {
    drone_->rb->SetPosition(position);
    drone_->rb->SetRotation(rotation);
  }
  drone_->ResetLook(rotation);
  // Also stops a gyroscope look that is still on, so each entry starts with no look target and a
  // level lens.
  SetCameraMode(CameraMode::None);
  SetTilt(0);
  drone_->gameObject()->SetActive(true);
  canvas->gameObject()->SetActive(true);
  enabled_ = true;
  RecordMode::IsDroneEnabled = true;
  if (carHasControl_)
    PopDrone();
  else
    PushDrone();
  // Raised last because handlers rely on the new state: DroneHud calls SetCarHasControl(false)
  // from here, which touches the input mode only when enabled_ is already true.
  OnStateChanged.Raise(true);
}

void DroneManager::Leave() {
  if (drone_) drone_->gameObject()->SetActive(false);
  if (canvas) canvas->gameObject()->SetActive(false);
  if (virtualCamera) {
    virtualCamera->lookAt = nullptr;
    virtualCamera->lens.dutch = 0;
  }
  cameraMode_ = CameraMode::None;
  tiltValue_ = 0;
  // Cleared before the event is raised, so a NotifyGyroState call made by one of its handlers
  // returns early.
  enabled_ = false;
  RecordMode::IsDroneEnabled = false;
  PopDrone();
  OnStateChanged.Raise(false);
}

void DroneManager::SetCameraMode(CameraMode mode) {
  // SetGyro can report back through NotifyGyroState while a change is under way. The flag stops
  // that nested call, and Guard clears it on each way out, exceptions included.
  if (applyingMode_) return;
  applyingMode_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{applyingMode_};

  if (mode == CameraMode::Gyro) {
    // Set before SetGyro, so IsGyroMode() is already true while the look starts. If the component
    // is absent or did not turn on, the mode drops to None below.
    cameraMode_ = CameraMode::Gyro;
    ClearLookAt();
    DroneGyroLook* gyro = Gyro();
    if (gyro) gyro->SetGyro(true);
    if (!gyro || !gyro->IsGyroOn()) cameraMode_ = CameraMode::None;
  } else {
    // The gyroscope look ends first, while cameraMode_ still holds the old mode; the new aim is
    // set only afterwards.
    if (DroneGyroLook* gyro = Gyro(); gyro && gyro->IsGyroOn()) gyro->SetGyro(false);
    cameraMode_ = mode;
    if (mode == CameraMode::Car) {
      AimAtCar();
    } else if (mode == CameraMode::Point) {
      AimAtPoint();
    } else {
      ClearLookAt();
      cameraMode_ = CameraMode::None;
    }
  }
  RefreshFocusIcons();
}

void DroneManager::ClearLookAt() {
  if (virtualCamera) virtualCamera->lookAt = nullptr;
}

void DroneManager::AimAtCar() {
  engine::Transform* target = nullptr;
  if (auto* registry = engine::vehicle::VehicleRegistry::Instance(); registry && registry->activePlayerVehicle)
    target = registry->activePlayerVehicle->transform();
  if (virtualCamera) virtualCamera->lookAt = target;
  // Without an active player vehicle the look target has just been set to null, so the mode must
  // say None as well.
  if (!target) {
    cameraMode_ = CameraMode::None;
    return;
  }
  // An earlier point aim leaves its offset in the composer; without this reset the camera would
  // aim beside the car.
  if (virtualCamera)
    if (auto* composer = virtualCamera->gameObject()->GetComponent<engine::render::CameraRigComposer>())
      composer->trackedObjectOffset = engine::Vector3::zero();
}

void DroneManager::AimAtPoint() {
  engine::RaycastHit hit;
  const bool found = virtualCamera &&
                     engine::Physics::Raycast(virtualCamera->transform()->position(),
                                                       virtualCamera->transform()->forward(), hit, PointRange,
                                                       engine::Physics::AllLayers,
                                                       engine::QueryTriggerInteraction::Ignore) &&
                     hit.collider;
  if (!found) {
    ClearLookAt();
    cameraMode_ = CameraMode::None;
    return;
  }
  // An object at (10, 0, 0), turned 180 degrees about y and hit at (10, 1, 2), gets the offset (0,
  // 1, -2).
  engine::Transform* target = hit.collider->transform();
  virtualCamera->lookAt = target;
  // The spot in the object's own frame, so the aim stays on it while the object moves.
  if (auto* composer = virtualCamera->gameObject()->GetComponent<engine::render::CameraRigComposer>())
    composer->trackedObjectOffset = engine::Quaternion::Inverse(target->rotation()) * (hit.point - target->position());
}

void DroneManager::RefreshFocusIcons() {
  if (carFocus) carFocus->SetColor(cameraMode_ == CameraMode::Car ? enabledColor : disabledColor);
  if (pointFocus) pointFocus->SetColor(cameraMode_ == CameraMode::Point ? enabledColor : disabledColor);
}

void DroneManager::SetFocusCar() { SetCameraMode(cameraMode_ == CameraMode::Car ? CameraMode::None : CameraMode::Car); }

void DroneManager::SetFocusPoint() {
  SetCameraMode(cameraMode_ == CameraMode::Point ? CameraMode::None : CameraMode::Point);
}

void DroneManager::ToggleGyro() {
  // Decided by the look's own state, not by cameraMode_, so the toggle follows what the gyroscope
  // is really doing.
  DroneGyroLook* gyro = Gyro();
  SetCameraMode(gyro && gyro->IsGyroOn() ? CameraMode::None : CameraMode::Gyro);
}

void DroneManager::NotifyGyroState(bool on) {
  // Ignored outside drone mode and while SetCameraMode is itself switching the look. An "off"
  // report changes the mode only if it is still Gyro, so a car or point aim survives it.
  if (applyingMode_ || !enabled_) return;
  if (on)
    SetCameraMode(CameraMode::Gyro);
  else if (cameraMode_ == CameraMode::Gyro)
    SetCameraMode(CameraMode::None);
}

DroneGyroLook* DroneManager::Gyro() {
  // The flag, not the pointer, marks the lookup as done, so an absent component is not searched
  // for again.
  if (!gyroLookedUp_) {
    gyro_ = gameObject()->GetComponent<DroneGyroLook>();
    gyroLookedUp_ = true;
  }
  return gyro_.get();
}

void DroneManager::SetTilt(float degrees) {
  tiltValue_ = degrees;
  // SetTilt(10) puts -10 in the lens, while tiltValue_ and the slider hold 10.
  if (virtualCamera) virtualCamera->lens.dutch = -degrees;
  if (tiltSlider) tiltSlider->SetValue(degrees);
}

float DroneManager::FieldOfView() const { return virtualCamera ? virtualCamera->lens.fieldOfView : 0; }

void DroneManager::SetFoV(float degrees) {
  if (virtualCamera) virtualCamera->lens.fieldOfView = degrees;
  if (fovSlider) fovSlider->SetValue(degrees);
}

void DroneManager::SetSpeed(float acceleration) {
  if (drone_) drone_->acceleration = acceleration;
}

void DroneManager::SetCarHasControl(bool value) {
  const bool old = carHasControl_;
  carHasControl_ = value;
  // Outside drone mode the value is only stored; EnterAt reads it at the next entry to choose
  // between push and pop.
  if (enabled_) {
    if (value)
      PopDrone();
    else
      PushDrone();
  }
  if (old != value) OnCarControlChanged.Raise(value);
}

void DroneManager::SilenceCarInput(bool silence) {
  if (silence)
    PushDrone();
  else
    PopDrone();
}

void DroneManager::PushDrone() { GameInput::InputModeService::Push(GameInput::InputMode::Drone, this); }

void DroneManager::PopDrone() { GameInput::InputModeService::Pop(this); }

}  // namespace Corvane::Drone
