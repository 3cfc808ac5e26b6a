#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

namespace engine {

/// Suspension spring: N/m, N·s/m, and the resting point 0 (extended) .. 1 (compressed).
struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};

/// Tyre grip; the stand-in uses stiffness x extremumValue as the friction coefficient.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;
};

/// Where a wheel touches the ground. Transient; do not keep it.
struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  /// Suspension force, N.
  float force = 0;
  /// Positive while the tyre spins faster than the ground (wheelspin), negative while it locks.
  float forwardSlip = 0;
  /// Sideways slide relative to rolling, about -1 .. 1.
  float sidewaysSlip = 0;
  Collider* collider = nullptr;
};

/// A ray-cast wheel with suspension and tyre friction, driving the body it belongs to.
/// Its transform's position is the top of the suspension; the wheel hangs along -up.
class WheelCollider : public Collider {
 public:
  WheelCollider();

  /// Object-space offset of the suspension top.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  /// m, default 0.5.
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r < 0.01f ? 0.01f : r; }
  /// Suspension travel, m, default 0.3.
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float d) { suspensionDistance_ = d < 0 ? 0 : d; }
  JointSpring suspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& s) { spring_ = s; }
  /// m above the tyre's contact point where forces apply.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void SetForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
  /// kg, default 20.
  float mass() const { return mass_; }
  void SetMass(float m) { mass_ = m < 0.01f ? 0.01f : m; }
  WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
  WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }

  /// N·m; positive drives forward.
  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float t) { motorTorque_ = t; }
  /// N·m, never negative.
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float t) { brakeTorque_ = t < 0 ? 0 : t; }
  /// Degrees about the wheel's up axis; positive turns right.
  float steerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

  /// Revolutions per minute, positive rolling forward.
  float rpm() const { return rpm_; }
  bool isGrounded() const { return grounded_; }
  /// False in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// World pose of the wheel's centre and its rotation (steer and spin).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  void BuildPrimitives(std::vector<detail::Primitive>&) const override {}
  bool IsWheel() const override { return true; }

 private:
  friend class detail::PhysicsWorld;
  /// One physics step: suspension ray, tyre forces on the body, wheel spin.
  void Simulate(float dt);

  Vector3 center_;
  JointSpring spring_;
  WheelFrictionCurve forwardFriction_, sidewaysFriction_;
  WheelHit hit_;
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  float forceAppPointDistance_ = 0;
  float mass_ = 20;
  float motorTorque_ = 0, brakeTorque_ = 0, steerAngle_ = 0;
  float rpm_ = 0;
  float spin_ = 0;        // degrees, for the visual pose
  float extension_ = -1;  // suspension length last step; -1 before the first
  float compression_ = 0;
  bool grounded_ = false;
};

}  // namespace engine
