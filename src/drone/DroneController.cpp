/*
 * Steers the drone through two separate paths. Look input moves target angles, which Update eases
 * the current angles towards before writing them to the virtual camera. Move gathers acceleration
 * in the camera's frame, and FixedUpdate damps the body's velocity and applies that input as a
 * force.
 */
#include "drone/DroneController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"

namespace Corvane::Drone {

namespace {

float UnscaledFrameTime() {
  // Look and zoom answer at full speed while the photo capture slows the game down.
  return engine::Time::unscaledDeltaTime();
}

}  // namespace

float DroneController::NormalizePitch(float pitch) {
  // Euler angles may arrive as 0 to 360: 350 becomes -10, while 100 is cut to 88.
  if (pitch > 180) pitch -= 360;
  return engine::Mathf::Clamp(pitch, -PitchLimit, PitchLimit);
}

void DroneController::SetLookAngles(float pitch, float yaw) {
  targetX_ = engine::Mathf::Clamp(pitch, -PitchLimit, PitchLimit);
  targetY_ = yaw;
}

void DroneController::SnapTo(const engine::Vector3& euler) {
  targetX_ = currentX_ = NormalizePitch(euler.x);
  targetY_ = currentY_ = euler.y;
}

void DroneController::SetLookTarget(const engine::Quaternion& rotation) {
  const engine::Vector3 e = rotation.eulerAngles();
  targetX_ = NormalizePitch(e.x);
  float d = e.y - currentY_;
  // From a current yaw of 350 to a rotation at 10, d goes from -340 to 20 and the target becomes
  // 370. From 10 to 350 it ends as -20.
  d = engine::Mathf::Clamp(d - 360 * std::floor(d / 360), 0.0f, 360.0f);
  if (d > 180) d -= 360;
  targetY_ = currentY_ + d;
}

void DroneController::ResetLook(const engine::Quaternion& rotation) {
  SetLookTarget(rotation);
  currentX_ = targetX_;
  currentY_ = targetY_;
  ApplyRotation();
}

void DroneController::KeepYawInRange() {
  if (currentY_ > -360 && currentY_ < 360) return;
  // Truncation keeps the sign: 370 loses 360 and -370 gains 360. Both yaws shift equally, so the
  // remaining turn is unchanged.
  const float wrap = 360 * std::trunc(currentY_ / 360);
  currentY_ -= wrap;
  targetY_ -= wrap;
  YawWrapped.Raise(wrap);
}

void DroneController::Rotate(engine::Vector2 delta) {
  if (!virtualCamera) return;
  const float roll = virtualCamera->lens.dutch;
  if (std::fabs(roll) > 0.01f) {
    // A drag follows the rolled picture, not the screen.
    const float r = roll * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    delta = {delta.x * c - delta.y * s, delta.x * s + delta.y * c};
  }
  targetX_ = engine::Mathf::Clamp(targetX_ - delta.y, -PitchLimit, PitchLimit);
  targetY_ += delta.x;
}

void DroneController::Move(engine::Vector3 local) {
  // Diagonal input such as (1, 0, 1) is cut to length 1, while weaker input keeps its strength.
  if (local.sqrMagnitude() > 1) local = local.normalized();
  if (!virtualCamera || local.sqrMagnitude() < 0.0001f) return;
  const int frame = engine::Time::frameCount();
  // The first call in a new frame drops the old sum; further calls in that frame add to it.
  if (movementFrame_ != frame) {
    movement_ = engine::Vector3::zero();
    movementFrame_ = frame;
  }
  movement_ += (virtualCamera->transform()->rotation() * local) * acceleration;
}

void DroneController::OnEnable() { SnapTo(transform()->eulerAngles()); }

void DroneController::Update() {
  if (!virtualCamera) return;
  if (virtualCamera->lookAt) {
    // Free look takes over from wherever the rig pointed.
    SnapTo(virtualCamera->transform()->eulerAngles());
    return;
  }
  // Smoothness 4 over a 0.1 s frame covers 0.4 of the remaining angle; the limit of 1 prevents
  // overshoot on a long frame.
  const float t = engine::Mathf::Clamp01(rotationSmoothness * UnscaledFrameTime());
  currentX_ += (targetX_ - currentX_) * t;
  currentY_ += (targetY_ - currentY_) * t;
  KeepYawInRange();
  ApplyRotation();
}

void DroneController::ApplyRotation() {
  if (virtualCamera) virtualCamera->transform()->SetRotation(engine::Quaternion::Euler(currentX_, currentY_, 0));
}

void DroneController::FixedUpdate() {
  if (!rb) return;
  // Damping 5 with a 0.02 s step removes a tenth of the velocity; the clamp keeps a large product
  // from reversing it.
  const float k = engine::Mathf::Clamp01(dampingCoefficient * engine::Time::fixedDeltaTime());
  rb->SetVelocity(rb->velocity() * (1 - k));
  // Physics steps run before Update in a frame, so input from the previous frame still counts;
  // anything older is ignored.
  if (movementFrame_ >= engine::Time::frameCount() - 1 && movement_.sqrMagnitude() > 0.0001f)
    rb->AddForce(movement_, engine::ForceMode::Acceleration);
}

}  // namespace Corvane::Drone
