// The dynamics part of the vehicle camera: acceleration and inertia from the physics step,
// the chase view's acceleration reference point, and the top view.
#include <algorithm>
#include <cmath>

#include "camera/Kinemo_Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/vehicle/VehicleController.h"

using engine::Mathf;
using engine::Vector3;

// Measures motion as differences between physics steps, so lastVelocity and lastSpeed may be
// renewed only after they were used.
void Kinemo_Camera::FixedUpdate() {
  engine::vehicle::VehicleController* car = cameraTarget_.playerVehicle.get();
  if (!IsCameraActive() || !car || !car->gameObject()->activeInHierarchy()) return;
  OcclusionTest();
  const float fdt = engine::Time::fixedDeltaTime();
  engine::Rigidbody* body = car->Rigid();
  const Vector3 v = body ? car->transform()->InverseTransformDirection(body->velocity()) : Vector3::zero();
  acceleration = v - lastVelocity;
  lastVelocity = v;

  const float s = car->speed / 3.6f;
  // A low-pass filter: at a 0.02 s step each run closes 12 * 0.02 = 0.24 of the gap to the new
  // reading. Testing fdt avoids a division by zero.
  if (fdt > 0) accelerationRaw += ((s - lastSpeed) / fdt - accelerationRaw) * Mathf::Clamp01(12 * fdt);
  lastSpeed = s;
  float a = accelerationRaw;
  if (cameraMode_ == TPS) a *= accelerationCurve.Evaluate(s);
  else if (cameraMode_ == FPS) a *= Mathf::Clamp01(accelerationCurve.Evaluate(s) + 0.35f);
  inertia = a * (a >= 0 ? 3.0f : 1.4f) * dinamicsMultiplier;

  // Caps the change per step at a length of 0.1, so a crash does not fling the reference point
  // away. It has to come before x and z are rescaled below.
  if (acceleration.sqrMagnitude() > 0.010000001f) acceleration = acceleration.normalized() * 0.1f;
  const float f = 1 - Mathf::Clamp01(car->absoluteSpeed / 200);
  acceleration.y = 0;
  // Sideways the speed itself counts, not its change, so a steady slide keeps its offset. At 100
  // km/h f is 0.5, and 5 m/s of slide gives 5 * 0.04 * 0.5 = 0.1.
  acceleration.x = v.x * 0.04f * f;
  acceleration.z = acceleration.z * f * 1.75f;
}

void Kinemo_Camera::AccelerationPoint() {
  if (!TPSDynamic) {
    // HoodProceduralMotion reads this value too, so its pitch and roll then ease to rest.
    acceleration_Smoothed = Vector3::zero();
    return;
  }
  if (!TPSAccelerationPoint) {
    TPSAccelerationPoint = engine::GameObject::Create("TPSAccelerationPoint");
    TPSAccelerationPoint->hideFlags = engine::HideFlags::HideInHierarchy;
  }
  acceleration_Smoothed.x = Mathf::SmoothDamp(acceleration_Smoothed.x, acceleration.x, accelerationVelocity.x, 0.3f,
                                             Mathf::Infinity, engine::Time::deltaTime());
  acceleration_Smoothed.y = Mathf::SmoothDamp(acceleration_Smoothed.y, acceleration.y, accelerationVelocity.y, 0.3f,
                                             Mathf::Infinity, engine::Time::deltaTime());
  acceleration_Smoothed.z = Mathf::SmoothDamp(acceleration_Smoothed.z, acceleration.z, accelerationVelocity.z, 0.3f,
                                             Mathf::Infinity, engine::Time::deltaTime());
  engine::Transform* point = TPSAccelerationPoint->transform();
  engine::Transform* car = cameraTarget_.playerVehicle->transform();
  point->SetPositionAndRotation(car->position(), car->rotation());
  // The point trails the car: a smoothed forward value of 0.1 puts it 0.2 behind.
  point->SetPosition(point->position() - point->rotation() * (acceleration_Smoothed * 2));
}

void Kinemo_Camera::TopView() {
  engine::Transform* car = cameraTarget_.playerVehicle->transform();
  // At a speed of 50 c is 0.5, so with the defaults the target lies 5 ahead of the car and the
  // size is 15.
  const float c = std::min(std::abs(cameraTarget_.playerVehicle->speed) / 100, 1.0f);
  topCameraDistanceOffset = maximumZDistanceOffset * c;
  const float size = minimumOrtSize + (maximumOrtSize - minimumOrtSize) * c;
  targetFieldOfView = size;
  if (actualCamera) {
    actualCamera->lens.orthographic = useOrthoForTopCamera;
    actualCamera->lens.orthographicSize = size;
  }
  targetPosition = car->position() + car->forward() * topCameraDistanceOffset;
  transform()->SetPositionAndRotation(targetPosition, engine::Quaternion::Euler(topCameraAngle.x, topCameraAngle.y,
                                                                                 topCameraAngle.z));
  // The camera's own transform stays at the target; the pivot's local offset draws the view back
  // along its direction.
  if (pivot) pivot->SetLocalPosition(Vector3(0, 0, -topCameraDistance));
}
