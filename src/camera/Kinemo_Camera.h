#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Routine.h"
#include "engine/vehicle/VehicleCamera.h"
#include "race/TeleportableCamera.h"

namespace engine {
class Collision;
class GameObject;
class Transform;
namespace render {
class CameraRig;
class Volume;
}
namespace vehicle {
class VehicleController;
class VehicleWheelCamera;
}
}  // namespace engine

class Kinemo_HoodCamera;

/// The player's driving camera: follows the registered car in one of six views.
class Kinemo_Camera : public engine::vehicle::VehicleCamera, public TeleportableCamera {
 public:
  enum CameraMode { TPS = 0, FPS = 1, WHEEL = 2, FIXED = 3, CINEMATIC = 4, TOP = 5 };
  enum TPSMode { TPS1 = 0, TPS2 = 1, TPS3 = 2 };
  static constexpr const char* kModeKey = "CamModeKinemo";

  /// The registry's active player camera when it is this kind of camera, or null.
  static Kinemo_Camera* ActivePlayerCamera();

  /// The followed car and its mounts, found on first use.
  struct CameraTarget {
    engine::Ref<engine::vehicle::VehicleController> playerVehicle;
    Kinemo_HoodCamera* HoodCamera();
    engine::vehicle::VehicleWheelCamera* WheelCamera();

   private:
    engine::Ref<Kinemo_HoodCamera> hood_;
    engine::Ref<engine::vehicle::VehicleWheelCamera> wheel_;
  };

  TPSMode tPSMode = TPS2;
  /// The rig object's active state follows this every frame.
  bool isRendering = true;
  /// The chase view follows the car's pitch, heading and roll.
  bool TPSLockX = true, TPSLockY = true, TPSLockZ = false;
  /// The chase rotation holds still while the car is airborne.
  bool TPSFreeFall = true;
  bool TPSAutoReverse = true;
  engine::Vector3 TPSOffset{0, 0, 0.2f};
  float TPSTiltMaximum = 15, TPSTiltMultiplier = 1;
  /// Extra roll on top of the tilt.
  float TPSYaw = 0;
  bool hoodDynamic = true;
  float hoodPitchMultiplier = 10, hoodRollMultiplier = 10;
  float hoodVelocityLookStrength = 0.75f;
  float hoodMaxPitch = 3, hoodMaxRoll = 5, hoodMaxVelocityYaw = 30;
  float hoodDynamicsSmooth = 10;
  float hoodMaxHeadYaw = 160, hoodMaxHeadPitch = 35;
  /// The hit effect shown in the hood view.
  engine::Ref<engine::render::Volume> collisionPostVolume;
  float hoodCollisionJoltStrength = 0.12f;
  /// Hit effect fade per second.
  float hoodCollisionFadeSpeed = 1;
  bool TPSDynamic = false;
  /// Fits the chase distance and height to the car's size on every new target.
  bool TPSAutoFocus = true;
  float TPSDistanceAuto = 2.9f, TPSHeightAuto = 0.65f;
  /// A view change every 10 s.
  bool useAutoChangeCamera = false;
  bool useOcclusion = true;
  int occlusionLayerMask = -1;
  engine::AnimationCurve accelerationCurve;
  bool useOrthoForTopCamera = false;
  engine::Vector3 topCameraAngle{45, 45, 0};
  float topCameraDistance = 100;
  float maximumZDistanceOffset = 10;
  float maximumOrtSize = 20;
  bool useTopCameraMode = false;
  bool useHoodCameraMode = true;
  bool useWheelCameraMode = true;
  bool useFixedCameraMode = true;
  bool useCinematicCameraMode = true;

  float TPSDistance = 6.5f;
  float TPSDistanceCorrection = 0;
  float TPSHeight = 1.5f;
  float TPSHeightCorrection = 0;
  float TPSRotationDamping = 0.5f;
  float TPSPitch = 7.5f;
  float TPSMinimumFOV = 40;
  float TPSMaximumFOV = 60;
  float HeightFps = 0;
  float DistanceFps = 0;
  float DinamicsFps = 1;
  float FovFps = 80;
  float wheelCameraFOV = 60;
  float minimumOrtSize = 10;
  float dinamicsMultiplier = 1;
  bool useOrbitInTPSCameraMode = true;
  bool useOrbitInHoodCameraMode = true;
  bool useOrbitOnlyHolding = true;
  float minOrbitY = -15, maxOrbitY = 70;
  float orbitXSpeed = 100, orbitYSpeed = 100;
  /// Degrees per second at full deflection.
  float orbitStickSpeed = 180;
  float orbitSmooth = 40;
  bool orbitReset = true;
  engine::Vector3 TPSStartRotation;

  int direction = 1;
  /// Something stood between car and camera at a physics step; cleared by a reset.
  bool occluded = false;
  float autoChangeCameraTimer = 0;
  float TPSTiltAngle = 0;
  engine::Quaternion TPSLastRotation = engine::Quaternion::identity();
  engine::Quaternion collisionRot = engine::Quaternion::identity();
  /// Smoothing velocities of the per-axis chase variant.
  float xVelocity = 0, yVelocity = 0, zVelocity = 0;
  bool lookBackNow = false;
  float hoodProceduralPitch = 0, hoodProceduralRoll = 0, hoodProceduralYaw = 0;
  engine::Vector3 hoodCollisionOffset;
  /// Added to the chase distance by the third variant.
  float zoomScroll = 0;
  float orbitX = 0, orbitY = 0, orbitX_Smoothed = 0, orbitY_Smoothed = 0;
  float oldOrbitX = 0, oldOrbitY = 0, orbitResetTimer = 0;
  bool orbitHolding = false, stickOrbiting = false;
  engine::Vector3 collisionPos, collisionPosFps;
  float hoodCollisionImpact = 0;
  /// Car space, m/s per physics step.
  engine::Vector3 acceleration, lastVelocity, acceleration_Smoothed;
  engine::Vector3 accelerationVelocity;
  float accelerationRaw = 0, lastSpeed = 0, inertia = 0;
  float topCameraDistanceOffset = 0;
  engine::Vector3 targetPosition;
  engine::Ref<engine::Transform> pivot;

  /// The view shown now; restored from "CamModeKinemo" at creation.
  CameraMode cameraMode_ = TPS;
  int lastCameraMode = 0;
  int cameraSwitchCount = 0;
  float targetFieldOfView = 60;
  engine::Ref<engine::render::CameraRig> actualCamera;
  engine::Ref<engine::GameObject> TPSAccelerationPoint;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void SetTarget(engine::vehicle::VehicleController* car) override;
  void RemoveTarget() override;
  int cameraMode() const override { return cameraMode_; }
  const CameraTarget& cameraTarget() const { return cameraTarget_; }

  /// Next available view of the cycle; saved at once.
  void ChangeCamera();
  /// Shows `mode` from the next late frame on; not saved.
  void ChangeCamera(int mode);
  /// Mounts the camera for the current view.
  void ResetCamera();
  void TeleportBack(const engine::Vector3& offset, bool movePos) override;
  void ToggleCamera(bool state) { isRendering = state; }
  /// The rig exists and is active and enabled.
  bool IsCameraActive() const;

  /// Fit the chase distance and height over 2 s (the car, one transform) or 3 s (the sum of two or three).
  engine::Routine AutoFocus();
  engine::Routine AutoFocus(engine::Transform* t);
  engine::Routine AutoFocus(engine::Transform* t1, engine::Transform* t2);
  engine::Routine AutoFocus(engine::Transform* t1, engine::Transform* t2, engine::Transform* t3);

  /// Drag orbit, in pixels of the drag.
  void OnDrag(const engine::Vector2& delta) override;
  bool OrbitHeld() const { return orbitHolding || stickOrbiting; }

  float TPSCorrectedDistance() const { return TPSDistance + TPSDistanceCorrection; }
  float TPSCorrectedHeight() const { return TPSHeight + TPSHeightCorrection; }

 private:
  /// True when the cycle position's view is switched on and the car can show it.
  bool PositionAvailable(int position);
  /// A saved view the car cannot show would mount to nothing.
  bool CanShow(int mode);
  void OrbitInput();
  /// Back to the rest angles some time after the last orbit, once the car moves.
  void OrbitResetStep();
  void OnVehicleCollision(engine::vehicle::VehicleController* car, const engine::Collision& collision);
  void CreatePivot();
  /// Moves the chase view's reference point against the smoothed acceleration.
  void AccelerationPoint();
  void TopView();
  void ChaseView();
  /// The nearest collider between the car and `to` that is neither a trigger nor part of the car.
  bool FindOccluder(const engine::Vector3& to, engine::Vector3& point, engine::Vector3& normal);
  void OcclusionTest();
  /// Steps 3 to 7 of the per-axis variant; false when an angle came out as not a number.
  bool ChaseRotationPerAxis(engine::Quaternion& rotation, float damping);
  void ChaseRotationSlerp(engine::Quaternion& rotation, float damping);
  void HoodView();
  void HoodProceduralMotion(engine::Quaternion& rotation);
  /// The car-space velocity of the target's body.
  engine::Vector3 LocalVelocity();

  engine::Routine Focus(float extent, float distanceFactor, float heightFactor, float seconds, float rate);
  void OnLookBack(bool held) { lookBackNow = held; }
  void OnHoldOrbit(bool held) override { orbitHolding = held; }
  void OnChangedCamera() { ChangeCamera(); }
  /// Rain drops on the lens, hidden from inside the car; the helmet likewise.
  void HoodOnlyDetails();
  void FixedView();
  void CinematicView();

  CameraTarget cameraTarget_;
  engine::Coroutine autoFocus_;
};
