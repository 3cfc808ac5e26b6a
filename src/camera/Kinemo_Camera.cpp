/*
 * Runs the player camera through six views of one target car. Update switches the rendering
 * object, reads orbit input and eases the field of view; LateUpdate then runs the current view's
 * routine. Changing the view only sets cameraMode_: LateUpdate sees that it differs from
 * lastCameraMode and calls ResetCamera, which moves the camera to the view's mount and resets the
 * collision, orbit and zoom state. SetTarget resets at once, because the hood and wheel mounts
 * belong to the car.
 */
#include "camera/Kinemo_Camera.h"

#include "camera/Kinemo_HoodCamera.h"
#include "engine/vehicle/VehicleWheelCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraRigBrain.h"
#include "engine/render/Volume.h"
#include "engine/vehicle/VehicleCinematicCamera.h"
#include "engine/vehicle/VehicleFixedCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEvents.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "input/VehicleInputManager.h"
#include "rendering/RainDropsSimulator.h"

using engine::Vector3;

// Searches the car's children on first use and keeps the result, so later frames skip the search.
// The kept mount belongs to one car, which is why SetTarget starts from a fresh CameraTarget. Null
// without a car or a mount.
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
  if (engine::render::Camera* main = engine::render::Camera::main())
    if (auto* brain = main->GetComponent<engine::render::CameraRigBrain>())
      brain->updateMethod = engine::render::CameraRigBrain::UpdateMethod::LateUpdate;
  // Comes after the actualCamera lookup, because the camera is hung under the pivot here.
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
  ::VehicleInputManager::OnChangedCamera.Add(this, &Kinemo_Camera::OnChangedCamera);
  ::VehicleInputManager::OnLookBack.Add(this, &Kinemo_Camera::OnLookBack);
  ::VehicleInputManager::OnHoldOrbit.Add(this, &Kinemo_Camera::OnHoldOrbit);
  engine::vehicle::VehicleEvents::OnVehicleCollision.Add(this, &Kinemo_Camera::OnVehicleCollision);
  // Raised last, so listeners get a camera that already handles input and collisions.
  engine::vehicle::VehicleEvents::OnCameraSpawned.Raise(this);
}

void Kinemo_Camera::OnDisable() {
  ::VehicleInputManager::OnChangedCamera.Remove(this, &Kinemo_Camera::OnChangedCamera);
  ::VehicleInputManager::OnLookBack.Remove(this, &Kinemo_Camera::OnLookBack);
  ::VehicleInputManager::OnHoldOrbit.Remove(this, &Kinemo_Camera::OnHoldOrbit);
  engine::vehicle::VehicleEvents::OnVehicleCollision.Remove(this, &Kinemo_Camera::OnVehicleCollision);
}

// Null without a registry, and also when the active camera is of another type.
Kinemo_Camera* Kinemo_Camera::ActivePlayerCamera() {
  auto* registry = engine::vehicle::VehicleRegistry::Instance();
  return registry ? dynamic_cast<Kinemo_Camera*>(registry->activePlayerCamera.get()) : nullptr;
}

bool Kinemo_Camera::IsCameraActive() const {
  return actualCamera && actualCamera->gameObject()->activeInHierarchy() && actualCamera->enabled();
}

void Kinemo_Camera::Update() {
  // Stands before the active check: once isRendering is true again, an inactive camera would
  // otherwise return early and never be switched back on.
  if (actualCamera && actualCamera->gameObject()->activeSelf() != isRendering)
    actualCamera->gameObject()->SetActive(isRendering);
  if (!IsCameraActive() || !cameraTarget_.playerVehicle) return;
  OrbitInput();
  auto& fov = actualCamera->lens.fieldOfView;
  // Covers a share of the remaining gap each frame: at 0.02 s the share is 0.1, so 60 moves to 61
  // on the way to 70. The clamp keeps frames longer than 0.2 s from overshooting.
  fov += (targetFieldOfView - fov) * engine::Mathf::Clamp01(5 * engine::Time::deltaTime());
  AccelerationPoint();
}

void Kinemo_Camera::LateUpdate() {
  engine::vehicle::VehicleController* car = cameraTarget_.playerVehicle.get();
  if (!IsCameraActive() || !car || !car->gameObject()->activeInHierarchy() || !(engine::Time::timeScale() > 0))
    return;
  HoodOnlyDetails();
  switch (cameraMode_) {
    case TPS:
      if (useOrbitInTPSCameraMode) OrbitResetStep();
      ChaseView();
      break;
    case FPS:
      if (useOrbitInHoodCameraMode) OrbitResetStep();
      HoodView();
      break;
    case WHEEL: break;
    case FIXED: FixedView(); break;
    case CINEMATIC: CinematicView(); break;
    case TOP: TopView(); break;
  }
  // The new view's routine has run once; now it gets its mount.
  if (cameraMode_ != lastCameraMode) ResetCamera();
  // Stored after ResetCamera, which may itself fall back to TPS; stored earlier, that fallback
  // would count as another change and reset again.
  lastCameraMode = cameraMode_;
  if (!useAutoChangeCamera) {
    autoChangeCameraTimer = 0;
    return;
  }
  autoChangeCameraTimer += engine::Time::deltaTime();
  if (autoChangeCameraTimer >= 10) {
    autoChangeCameraTimer = 0;
    // lastCameraMode is already stored, so the new view's routine and its reset follow in the next
    // LateUpdate that runs.
    ChangeCamera();
  }
}

void Kinemo_Camera::HoodOnlyDetails() {
  Kinemo_HoodCamera* hood = cameraTarget_.HoodCamera();
  if (hood && hood->helmet) hood->helmet->SetActive(cameraMode_ != FPS);
  if (RainDropsSimulator* rain = RainDropsSimulator::Instance()) rain->IsSimulated = cameraMode_ != FPS;
}

void Kinemo_Camera::FixedView() {
  auto* fixed = engine::vehicle::VehicleFixedCamera::Instance();
  fixed->transform()->SetParent(nullptr, true);
  if (useOcclusion && occluded) {
    fixed->ChangePosition();
    occluded = false;
  }
}

void Kinemo_Camera::CinematicView() {
  auto* cinematic = engine::vehicle::VehicleCinematicCamera::Instance();
  cinematic->transform()->SetParent(nullptr, true);
  targetFieldOfView = cinematic->targetFOV;
  // With CINEMATIC as lastCameraMode, LateUpdate sees the change in the same pass, and its reset
  // also clears occluded.
  if (useOcclusion && occluded) cameraMode_ = TPS;
}

void Kinemo_Camera::SetTarget(engine::vehicle::VehicleController* car) {
  cameraTarget_ = CameraTarget{};
  cameraTarget_.playerVehicle = engine::Ref<engine::vehicle::VehicleController>(car);
  // Two focus routines at once would fight over the distance.
  if (autoFocus_) StopCoroutine(autoFocus_);
  autoFocus_ = {};
  if (TPSAutoFocus && car) autoFocus_ = StartCoroutine(AutoFocus());
  ResetCamera();
  if (car) TPSLastRotation = car->transform()->rotation();
}

void Kinemo_Camera::RemoveTarget() {
  // Detached first, so the camera does not stay parented to a mount on the car being released.
  transform()->SetParent(nullptr, true);
  cameraTarget_.playerVehicle = {};
  // Without a car there is nothing left to fit the chase distance to.
  if (autoFocus_) StopCoroutine(autoFocus_);
  autoFocus_ = {};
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
    // Needs the mount as well as the setting, or ResetCamera would turn the chosen view back into
    // TPS.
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
    // Wraps from 5 to 0. From 0, with no hood mount, the wheel view off and the fixed view on, the
    // walk passes 1 and 2 and stops at 3.
    cameraSwitchCount = cameraSwitchCount + 1 >= 6 ? 0 : cameraSwitchCount + 1;
  } while (!PositionAvailable(cameraSwitchCount));
  cameraMode_ = static_cast<CameraMode>(cameraSwitchCount);
  engine::PlayerPrefs::SetInt(kModeKey, cameraMode_);
}

// Picks a view directly; a number outside TPS to TOP gives TPS. Unlike the cycling overload it
// saves nothing to the preferences.
void Kinemo_Camera::ChangeCamera(int mode) {
  cameraMode_ = mode >= TPS && mode <= TOP ? static_cast<CameraMode>(mode) : TPS;
}

void Kinemo_Camera::ResetCamera() {
  // A restored hood or wheel view on a car without that mount falls back to the chase view.
  if (!CanShow(cameraMode_)) cameraMode_ = TPS;
  auto* fixed = engine::vehicle::VehicleFixedCamera::Instance();
  // Cleared for every view and set again only under FIXED, so the flag does not outlive that view.
  fixed->canTrackNow = false;
  engine::Transform* self = transform();
  engine::Transform* mount = nullptr;
  Vector3 localPosition = Vector3::zero();
  switch (cameraMode_) {
    case FPS:
      // The CanShow check above guarantees this mount, and the wheel mount below, so neither is
      // tested for null.
      mount = cameraTarget_.HoodCamera()->transform();
      localPosition = Vector3(0, HeightFps, DistanceFps);
      targetFieldOfView = FovFps;
      break;
    case WHEEL:
      mount = cameraTarget_.WheelCamera()->transform();
      targetFieldOfView = wheelCameraFOV;
      break;
    case FIXED:
      mount = fixed->transform();
      fixed->canTrackNow = true;
      targetFieldOfView = 60;
      break;
    case CINEMATIC:
      mount = engine::vehicle::VehicleCinematicCamera::Instance()->pivot.get();
      targetFieldOfView = 30;
      break;
    case TOP:
      self->SetParent(nullptr, true);
      if (cameraTarget_.playerVehicle) self->SetPosition(cameraTarget_.playerVehicle->transform()->position());
      targetFieldOfView = minimumOrtSize;
      if (cameraTarget_.playerVehicle) {
        engine::Transform* car = cameraTarget_.playerVehicle->transform();
        targetPosition = car->position() + car->forward() * topCameraDistanceOffset;
      }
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
  TPSTiltAngle = 0;
  collisionPos = collisionPosFps = hoodCollisionOffset = Vector3::zero();
  hoodCollisionImpact = 0;
  collisionRot = engine::Quaternion::identity();
  if (collisionPostVolume) collisionPostVolume->weight = 0;
  zoomScroll = 0;
  occluded = false;
  if (pivot) {
    pivot->SetLocalPosition(Vector3::zero());
    pivot->SetLocalRotation(engine::Quaternion::identity());
  }
  orbitHolding = false;
  // The start rotation is used once: (10, 90, 0) gives orbitX 90 and orbitY 10, then it is zeroed
  // so that the next reset begins at 0 and 0.
  orbitX = TPSStartRotation.y;
  orbitY = TPSStartRotation.x;
  TPSStartRotation = Vector3::zero();
  if (actualCamera) {
    actualCamera->transform()->SetLocalPosition(Vector3::zero());
    actualCamera->transform()->SetLocalRotation(engine::Quaternion::identity());
    actualCamera->lens.orthographic = false;
    // Set straight to the target, so a reset cuts to the view's field of view instead of easing
    // there in Update.
    actualCamera->lens.fieldOfView = targetFieldOfView;
    actualCamera->lens.nearClipPlane = cameraMode_ == FPS ? 0.08f : 0.1f;
  }
}

void Kinemo_Camera::TeleportBack(const Vector3& offset, bool /*movePos*/) {
  // In the hood and wheel views the camera rides on the car, which the shift already moved.
  if (cameraMode_ == FPS || cameraMode_ == WHEEL) return;
  // The camera and the acceleration point move by the same offset, which keeps the gap between
  // them: with (0, 0, -1000), a camera at z 1010 lands at 10.
  transform()->SetPosition(transform()->position() + offset);
  if (TPSAccelerationPoint)
    TPSAccelerationPoint->transform()->SetPosition(TPSAccelerationPoint->transform()->position() + offset);
}
