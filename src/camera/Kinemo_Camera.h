#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/vehicle/VehicleCamera.h"
#include "race/TeleportableCamera.h"

namespace engine {
class Collision;
class GameObject;
class Transform;
namespace render {
class CameraRig;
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
  static constexpr const char* kModeKey = "CamModeKinemo";

  /// The followed car and its mounts, found on first use.
  struct CameraTarget {
    engine::Ref<engine::vehicle::VehicleController> playerVehicle;
    Kinemo_HoodCamera* HoodCamera();
    engine::vehicle::VehicleWheelCamera* WheelCamera();

   private:
    engine::Ref<Kinemo_HoodCamera> hood_;
    engine::Ref<engine::vehicle::VehicleWheelCamera> wheel_;
  };

  bool TPSDynamic = false;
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

  /// Drag orbit, in pixels of the drag.
  void OnDrag(const engine::Vector2& delta);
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

  CameraTarget cameraTarget_;
};
