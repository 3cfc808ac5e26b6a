/*
 * Treats a wheel as one ray cast down the suspension and turns the hit into a single force on the
 * body. Simulate finds the ground, then the load, then the tyre forces that load can hold, and
 * last the wheel's spin. State carries over between steps: the previous compression feeds the
 * damper, and rpm_ lets a wheel that leaves the ground keep turning.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
constexpr float kRollingResistance = 0.015f;  // share of the load
constexpr float kCorneringStiffness = 12.0f;  // lateral force per unit slip, in loads
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

WheelCollider::WheelCollider() { detail::PhysicsWorld::Get().AddWheel(this); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Vector3 up = t->up();
  // Before the first step extension_ is -1 and the spring's rest point stands in: 0.3 * (1 - 0.5)
  // = 0.15 m.
  float ext = extension_ < 0 ? suspensionDistance_ * (1 - spring_.targetPosition) : extension_;
  position = t->TransformPoint(center_) - up * ext;
  rotation = Quaternion::AngleAxis(steerAngle_, up) * t->rotation() * Quaternion::Euler(spin_, 0, 0);
}

void WheelCollider::Simulate(float dt) {
  Rigidbody* body = syncedBody();
  Transform* t = transform();
  Vector3 up = t->up();
  Vector3 top = t->TransformPoint(center_);
  float reach = suspensionDistance_ + radius_;

  auto& world = detail::PhysicsWorld::Get();
  int layer = gameObject()->layer();
  detail::PhysicsWorld::Filter filter;
  // A layer outside 0..31 skips the table lookup and gets -1, every bit set.
  filter.layerMask = layer >= 0 && layer < 32 ? static_cast<int>(~world.ignoreLayers[static_cast<size_t>(layer)]) : -1;
  filter.hitTriggers = false;
  filter.skipBody = body;
  RaycastHit ground;
  grounded_ = world.Raycast(top, -up, reach, filter, ground);

  float inertia = 0.5f * mass_ * radius_ * radius_;
  float omega = rpm_ * kTwoPi / 60.0f;
  if (!grounded_) {
    // Free wheel: the motor spins it up, the brake holds it, never past zero.
    omega += motorTorque_ / inertia * dt;
    float brake = brakeTorque_ / inertia * dt;
    // Braking by 5 rad/s at 3 rad/s gives 0; plain subtraction would turn the wheel backwards.
    omega = std::fabs(omega) <= brake ? 0.0f : omega - std::copysign(brake, omega);
    rpm_ = omega * 60.0f / kTwoPi;
    spin_ = std::fmod(spin_ + omega * dt * 57.29578f, 360.0f);
    extension_ = suspensionDistance_;
    // Landing measures compression speed from 0: 0.1 m within a 0.02 s step gives 5 m/s.
    compression_ = 0;
    hit_ = WheelHit{};
    return;
  }

  float extension = std::clamp(ground.distance - radius_, 0.0f, suspensionDistance_);
  float compression = suspensionDistance_ - extension;
  // The first step has no earlier compression, so the damper adds nothing.
  float compressionSpeed = extension_ < 0 ? 0.0f : (compression - compression_) / dt;
  extension_ = extension;
  compression_ = compression;

  // The spring carries this wheel's share of the body, so the car settles at the target position.
  float share = body->mass() / static_cast<float>(std::max(1, body->wheelCount_));
  float weight = share * world.gravity.magnitude();
  // At rest on the target the load equals the weight; 0.05 m deeper adds 35000 * 0.05 = 1750 N.
  // The floor at 0 keeps the spring from pulling the car down.
  float load = std::max(0.0f, weight + spring_.spring * (compression - suspensionDistance_ * spring_.targetPosition) +
                                  spring_.damper * compressionSpeed);

  Vector3 n = ground.normal;
  Vector3 forward = Quaternion::AngleAxis(steerAngle_, up) * t->forward();
  forward = Vector3::ProjectOnPlane(forward, n).normalized();
  Vector3 side = Vector3::Cross(n, forward).normalized();
  Vector3 at = ground.point + up * forceAppPointDistance_;
  Vector3 v = body->GetPointVelocity(ground.point);
  float vLong = Vector3::Dot(v, forward), vLat = Vector3::Dot(v, side);

  // Longitudinal: drive, then a brake that can stop the wheel's share of the car but never reverse it.
  float drive = motorTorque_ / radius_;
  float vNext = vLong + drive / share * dt;
  float brakeLimit = brakeTorque_ / radius_ + kRollingResistance * load;
  // The unclamped value cancels vNext in one step: 300 kg at 1 m/s over 0.02 s needs -15000 N.
  float brake = std::clamp(-share * vNext / dt, -brakeLimit, brakeLimit);
  float fx = drive + brake;
  // Lateral: slip-proportional grip, never more than cancelling the slide in one step.
  float slip = vLat / std::max(std::fabs(vLong), 2.0f);
  float fy = -std::clamp(kCorneringStiffness * slip * load, -share * std::fabs(vLat) / dt,
                         share * std::fabs(vLat) / dt);
  float mu = std::max(0.0f, forwardFriction_.stiffness * forwardFriction_.extremumValue);
  float muSide = std::max(0.0f, sidewaysFriction_.stiffness * sidewaysFriction_.extremumValue);
  float gripX = mu * load, gripY = muSide * load;
  float demandX = fx;
  // Friction ellipse: scale both forces back onto it.
  float ex = gripX > 0 ? fx / gripX : (fx != 0 ? 1e9f : 0.0f);
  // Without grip, 1e9 makes e so large that the division below leaves almost no force.
  float ey = gripY > 0 ? fy / gripY : (fy != 0 ? 1e9f : 0.0f);
  float e = std::sqrt(ex * ex + ey * ey);
  if (e > 1) {
    fx /= e;
    fy /= e;
  }
  body->AddForceAtPosition(n * load + forward * fx + side * fy, at, ForceMode::Force);

  // Force cut off by the ellipse becomes slip: a demand of 4000 N with 3000 N of grip and no side
  // force gives 0.33.
  float forwardSlip = gripX > 0 ? std::clamp((demandX - fx) / gripX, -1.0f, 1.0f) : 0.0f;
  if (std::fabs(vLong) < 0.05f && brakeTorque_ > 0) forwardSlip = 0;
  // Wheelspin adds at most 30% to the rolling speed; a slip of -1 stops the wheel.
  omega = vLong / radius_ * (1 + 0.3f * std::max(0.0f, forwardSlip));
  if (forwardSlip < 0) omega *= 1 + forwardSlip;  // locking brakes slow the wheel below the ground speed
  rpm_ = omega * 60.0f / kTwoPi;
  spin_ = std::fmod(spin_ + omega * dt * 57.29578f, 360.0f);

  hit_.point = ground.point;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = std::clamp(slip, -1.0f, 1.0f);
  hit_.collider = ground.collider;
}

}  // namespace engine
