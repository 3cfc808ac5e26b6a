#include "camera/Kinemo_Camera.h"

#include "camera/Kinemo_HoodCamera.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraRig.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleRegistry.h"

using engine::Vector3;

Kinemo_HoodCamera* Kinemo_Camera::CameraTarget::HoodCamera() {
  if (!playerVehicle) return nullptr;
  if (!hood_) hood_ = playerVehicle->GetComponentInChildren<Kinemo_HoodCamera>(true);
  return hood_.get();
}

engine::vehicle::VehicleWheelCamera* Kinemo_Camera::CameraTarget::WheelCamera() {
  if (!playerVehicle) return nullptr;
  if (!wheel_) wheel_ = playerVehicle->GetComponentInChildren<engine::vehicle::VehicleWheelCamera>(true);
  return wheel_.get();
}

void Kinemo_Camera::Awake() {
  actualCamera = engine::Ref<engine::render::CameraRig>(GetComponentInChildren<engine::render::CameraRig>(true));
  CreatePivot();
  int saved = engine::PlayerPrefs::GetInt(kModeKey, TPS);
  // A stored value from an older or damaged preferences file must not name a view that does not exist.
  cameraMode_ = saved >= TPS && saved <= TOP ? static_cast<CameraMode>(saved) : TPS;
}

void Kinemo_Camera::CreatePivot() {
  if (pivot) return;
  engine::Transform* found = transform()->Find("Pivot");
  if (!found) found = engine::GameObject::Create("Pivot")->transform();
  found->SetParent(transform(), false);
  found->SetLocalPosition(Vector3::zero());
  found->SetLocalRotation(engine::Quaternion::identity());
  if (actualCamera) actualCamera->transform()->SetParent(found, true);
  pivot = found;
}

void Kinemo_Camera::OnEnable() {
  if (auto* registry = engine::vehicle::VehicleRegistry::Instance()) registry->RegisterCamera(this);
  engine::vehicle::VehicleEvents::OnVehicleCollision.Add(this, &Kinemo_Camera::OnVehicleCollision);
}

void Kinemo_Camera::OnDisable() {
  engine::vehicle::VehicleEvents::OnVehicleCollision.Remove(this, &Kinemo_Camera::OnVehicleCollision);
}

void Kinemo_Camera::Update() {
  if (!cameraTarget_.playerVehicle) return;
  OrbitInput();
  if (actualCamera) {
    auto& fov = actualCamera->lens.fieldOfView;
    fov += (targetFieldOfView - fov) * engine::Mathf::Clamp01(5 * engine::Time::deltaTime());
  }
  AccelerationPoint();
}

void Kinemo_Camera::LateUpdate() {
  if (!cameraTarget_.playerVehicle) return;
  if ((cameraMode_ == TPS && useOrbitInTPSCameraMode) || (cameraMode_ == FPS && useOrbitInHoodCameraMode))
    OrbitResetStep();
  if (cameraMode_ == TOP) TopView();
  if (cameraMode_ != lastCameraMode) ResetCamera();
  lastCameraMode = cameraMode_;
}

void Kinemo_Camera::SetTarget(engine::vehicle::VehicleController* car) {
  cameraTarget_ = CameraTarget{};
  cameraTarget_.playerVehicle = engine::Ref<engine::vehicle::VehicleController>(car);
  ResetCamera();
}

void Kinemo_Camera::RemoveTarget() {
  transform()->SetParent(nullptr, true);
  cameraTarget_.playerVehicle = {};
}

bool Kinemo_Camera::CanShow(int mode) {
  switch (mode) {
    case FPS: return cameraTarget_.HoodCamera() != nullptr;
    case WHEEL: return cameraTarget_.WheelCamera() != nullptr;
    default: return mode >= TPS && mode <= TOP;
  }
}

bool Kinemo_Camera::PositionAvailable(int position) {
  switch (position) {
    case 0: return true;
    case 1: return useHoodCameraMode && CanShow(FPS);
    case 2: return useWheelCameraMode && CanShow(WHEEL);
    case 3: return useFixedCameraMode;
    case 4: return useCinematicCameraMode;
    default: return useTopCameraMode;
  }
}

void Kinemo_Camera::ChangeCamera() {
  // Position 0 always succeeds, so the walk ends within one lap.
  do {
    cameraSwitchCount = cameraSwitchCount + 1 >= 6 ? 0 : cameraSwitchCount + 1;
  } while (!PositionAvailable(cameraSwitchCount));
  cameraMode_ = static_cast<CameraMode>(cameraSwitchCount);
  engine::PlayerPrefs::SetInt(kModeKey, cameraMode_);
}

void Kinemo_Camera::ChangeCamera(int mode) {
  cameraMode_ = mode >= TPS && mode <= TOP ? static_cast<CameraMode>(mode) : TPS;
}

void Kinemo_Camera::ResetCamera() {
  // A restored hood or wheel view on a car without that mount falls back to the chase view.
  if (!CanShow(cameraMode_)) cameraMode_ = TPS;
  engine::Transform* self = transform();
  engine::Transform* mount = nullptr;
  Vector3 localPosition = Vector3::zero();
  switch (cameraMode_) {
    case FPS:
      mount = cameraTarget_.HoodCamera()->transform();
      localPosition = Vector3(0, HeightFps, DistanceFps);
      targetFieldOfView = FovFps;
      break;
    case WHEEL:
      mount = cameraTarget_.WheelCamera()->transform();
      targetFieldOfView = wheelCameraFOV;
      break;
    case FIXED:
      self->SetParent(nullptr, true);
      targetFieldOfView = 60;
      break;
    case CINEMATIC:
      self->SetParent(nullptr, true);
      targetFieldOfView = 30;
      break;
    case TOP:
      self->SetParent(nullptr, true);
      if (cameraTarget_.playerVehicle) self->SetPosition(cameraTarget_.playerVehicle->transform()->position());
      targetFieldOfView = minimumOrtSize;
      break;
    case TPS:
      self->SetParent(nullptr, true);
      targetFieldOfView = TPSMinimumFOV;
      break;
  }
  if (mount) {
    self->SetParent(mount, false);
    self->SetLocalPosition(localPosition);
    self->SetLocalRotation(engine::Quaternion::identity());
  }
  collisionPos = collisionPosFps = Vector3::zero();
  hoodCollisionImpact = 0;
  if (pivot) {
    pivot->SetLocalPosition(Vector3::zero());
    pivot->SetLocalRotation(engine::Quaternion::identity());
  }
  orbitHolding = false;
  orbitX = TPSStartRotation.y;
  orbitY = TPSStartRotation.x;
  TPSStartRotation = Vector3::zero();
  if (actualCamera) {
    actualCamera->transform()->SetLocalPosition(Vector3::zero());
    actualCamera->transform()->SetLocalRotation(engine::Quaternion::identity());
    actualCamera->lens.orthographic = false;
    actualCamera->lens.fieldOfView = targetFieldOfView;
    actualCamera->lens.nearClipPlane = cameraMode_ == FPS ? 0.08f : 0.1f;
  }
}

void Kinemo_Camera::TeleportBack(const Vector3& offset, bool /*movePos*/) {
  // In the hood and wheel views the camera rides on the car, which the shift already moved.
  if (cameraMode_ == FPS || cameraMode_ == WHEEL) return;
  transform()->SetPosition(transform()->position() + offset);
  if (TPSAccelerationPoint)
    TPSAccelerationPoint->transform()->SetPosition(TPSAccelerationPoint->transform()->position() + offset);
}
