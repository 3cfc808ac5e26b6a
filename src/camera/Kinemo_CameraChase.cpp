// The chase view of the vehicle camera in its three variants.
#include <algorithm>
#include <cmath>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// Smooth-damps `current` the short way round toward `target`, in degrees.
float SmoothDampShortest(float current, float target, float& velocity, float smoothTime) {
  // Repeat folds the difference into 0 to 360, and anything over 180 turns negative. From 350 to
  // 10 degrees gives +20, so the angle runs on to 370; from 10 to 350 gives -20.
  float d = Mathf::Repeat(target - current, 360);
  if (d > 180) d -= 360;
  return Mathf::SmoothDamp(current, current + d, velocity, smoothTime, Mathf::Infinity,
                           engine::Time::deltaTime());
}

}  // namespace

Vector3 Kinemo_Camera::LocalVelocity() {
  engine::vehicle::VehicleController* car = cameraTarget_.playerVehicle.get();
  engine::Rigidbody* body = car->Rigid();
  return body ? car->transform()->InverseTransformDirection(body->velocity()) : Vector3::zero();
}

void Kinemo_Camera::ChaseRotationSlerp(Quaternion& rotation, float damping) {
  engine::Transform* car = cameraTarget_.playerVehicle->transform();
  const Vector3 look = Quaternion::LookRotation(car->forward() * static_cast<float>(direction), Vector3::up())
                           .eulerAngles();
  const Vector3 current = rotation.eulerAngles();
  const Quaternion target = Quaternion::Euler(TPSLockX ? look.x : current.x, TPSLockY ? look.y : current.y,
                                              TPSLockZ ? car->eulerAngles().z : 0);
  rotation = Quaternion::Slerp(rotation, target, damping * 10 * engine::Time::deltaTime());
}

bool Kinemo_Camera::ChaseRotationPerAxis(Quaternion& rotation, float damping) {
  engine::vehicle::VehicleController* vehicle = cameraTarget_.playerVehicle.get();
  const Vector3 car = vehicle->transform()->eulerAngles();
  const Vector3 current = rotation.eulerAngles();
  const bool turned = lookBackNow || (TPSAutoReverse && vehicle->direction == -1);
  const float o = turned ? 180.0f : 0.0f;
  // Damping becomes a smoothing time: 0.5 gives 0.5 s, 0 while airborne gives a slow 1 s, and
  // looking back gives 0 so the view swings round at once.
  const float smooth = 1 - (lookBackNow ? 1.0f : damping);
  float pitch = TPSLockX ? SmoothDampShortest(current.x, turned ? -car.x : car.x, xVelocity, smooth) : 0;
  float yaw = 0;
  // While orbiting, the orbit angle replaces the half turn `o`, and a short fixed time keeps the
  // drag responsive whatever the damping.
  if (useOrbitInTPSCameraMode && orbitX != 0)
    yaw = SmoothDampShortest(current.y, TPSLockY ? car.y + orbitX_Smoothed : orbitX_Smoothed, yVelocity, 0.025f);
  else if (TPSLockY)
    yaw = SmoothDampShortest(current.y, car.y + o, yVelocity, smooth);
  if (useOrbitInTPSCameraMode && orbitY != 0) pitch = orbitY_Smoothed;
  const float roll = TPSLockZ ? SmoothDampShortest(current.z, car.z, zVelocity, smooth) : 0;
  // The rotation is written only after this test, so a bad angle cannot reach TPSLastRotation and
  // carry into later frames.
  if (std::isnan(pitch) || std::isnan(yaw) || std::isnan(roll)) return false;
  rotation = Quaternion::Euler(pitch, yaw, roll);
  return true;
}

void Kinemo_Camera::ChaseView() {
  engine::vehicle::VehicleController* vehicle = cameraTarget_.playerVehicle.get();
  engine::Transform* car = vehicle->transform();
  engine::Transform* self = transform();
  const float dt = engine::Time::deltaTime();
  const float fdt = engine::Time::fixedDeltaTime();
  const float speed = vehicle->speed;

  // Starts from the stored rotation, not the transform's: the transform also carries the pitch
  // offset and tilt, which would add up frame after frame.
  Quaternion rotation = TPSLastRotation;
  direction = TPSAutoReverse ? vehicle->direction : 1;
  if (lookBackNow) direction = -direction;
  float damping = TPSRotationDamping;
  if (TPSFreeFall && engine::Time::time() >= 1 && !vehicle->IsGrounded()) damping = 0;
  if (tPSMode == TPS1 || tPSMode == TPS2) {
    ChaseRotationSlerp(rotation, damping);
  } else if (!ChaseRotationPerAxis(rotation, damping)) {
    self->SetRotation(rotation);
    return;
  }
  Vector3 euler = rotation.eulerAngles();
  if (useOrbitInTPSCameraMode) {
    if (orbitY != 0) euler.x = orbitY_Smoothed, euler.z = 0;
    if (orbitX != 0) euler.y = orbitX_Smoothed, euler.z = 0;
  }
  rotation = Quaternion::Euler(euler);

  const float distance = TPSCorrectedDistance() + (tPSMode == TPS3 ? zoomScroll : 0);
  Vector3 position = car->position() + car->rotation() * TPSOffset;
  position = position - (rotation * Vector3::forward()) * distance + Vector3::up() * TPSCorrectedHeight();

  float p = 0;
  if (TPSDynamic && TPSAccelerationPoint) {
    const Vector3 point = TPSAccelerationPoint->transform()->position();
    const float gain = tPSMode == TPS1 ? dinamicsMultiplier : 1.0f;
    // At a 0.02 s physics step fdt * 50 is 1, so with a gain of 1 the camera shifts by the full
    // gap between car and reference point.
    position = position - (car->position() - point) * (fdt * 50 * gain);
    p = car->InverseTransformDirection(point - car->position()).z * fdt * (tPSMode == TPS1 ? 500.0f : 300.0f) * gain;
  }
  Vector3 hitPoint, hitNormal;
  // Moving 0.2 out along the normal keeps the camera from sitting in the surface it hit.
  if (useOcclusion && FindOccluder(position, hitPoint, hitNormal)) position = hitPoint + hitNormal * 0.2f;
  self->SetPositionAndRotation(position, rotation);

  // The stored jolt fades at rate 2 while the pivot chases it at rate 7, so a hit swells and then
  // dies away.
  if (dt != 0) {
    collisionPos = Vector3::Lerp(collisionPos, Vector3::zero(), 2 * dt);
    collisionRot = Quaternion::Slerp(collisionRot, Quaternion::identity(), 2 * dt);
    if (pivot) {
      pivot->SetLocalPosition(Vector3::Lerp(pivot->localPosition(), collisionPos, 7 * dt));
      pivot->SetLocalRotation(Quaternion::Slerp(pivot->localRotation(), collisionRot, 7 * dt));
    }
  }
  TPSLastRotation = rotation;

  const float vx = Mathf::Clamp(LocalVelocity().x, -10.0f, 10.0f);
  if (tPSMode == TPS2) {
    // With the default maximum of 15 and multiplier 1, 10 m/s of sideways speed gives 15 * 10 *
    // 0.04 = 6 degrees, unsmoothed.
    TPSTiltAngle = TPSTiltMultiplier * TPSTiltMaximum * vx * 0.04f;
  } else {
    const float cap = tPSMode == TPS1 ? 0.6f : 0.7f;
    const float target = TPSTiltMaximum * vx * 0.04f * dinamicsMultiplier * TPSTiltMultiplier *
                         std::min(accelerationCurve.Evaluate(speed), cap);
    TPSTiltAngle += (target - TPSTiltAngle) * Mathf::Clamp01(10 * dt);
  }
  self->SetRotation(rotation * Quaternion::Euler(TPSPitch + p, 0, TPSYaw + TPSTiltAngle));

  // Reaches its widest at a speed of 250 in either direction; with the defaults 125 gives 40 + 20
  // * 0.5 = 50 degrees.
  targetFieldOfView = TPSMinimumFOV + (TPSMaximumFOV - TPSMinimumFOV) * std::min(std::abs(speed) / 250, 1.0f);
  if (tPSMode == TPS1) targetFieldOfView += Mathf::Clamp(inertia, -7.0f, 12.0f);
}
