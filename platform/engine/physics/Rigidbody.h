#pragma once

#include "engine/math/Bounds.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

/// How AddForce and AddTorque apply their vector.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Axes a body may not move along or turn about (world axes); flags combine.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// A simulated body. Its colliders are those on its object and children without a nearer body.
/// Writes to position and rotation move the transform and are seen by queries at once.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// kg, default 1; values below 1e-7 are taken as 1e-7.
  float mass() const { return mass_; }
  void SetMass(float mass);
  Vector3 velocity() const { return velocity_; }
  /// A non-zero velocity wakes a sleeping body.
  void SetVelocity(const Vector3& velocity);
  /// rad/s.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& w);
  /// 1/s, default 0 and 0.05.
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float d) { linearDamping_ = d < 0 ? 0 : d; }
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float d) { angularDamping_ = d < 0 ? 0 : d; }
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use) { useGravity_ = use; }
  /// Kinematic bodies move only by MovePosition/MoveRotation or pose writes, and push dynamic ones.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void SetConstraints(int constraints) { constraints_ = constraints; }
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { collisionDetectionMode_ = mode; }
  /// rad/s, default 7.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w) { maxAngularVelocity_ = w < 0 ? 0 : w; }
  int solverIterations() const { return solverIterations_; }
  void SetSolverIterations(int n) { solverIterations_ = n < 1 ? 1 : n; }
  /// Layers whose colliders this body never touches.
  int excludeLayers() const { return excludeLayers_; }
  void SetExcludeLayers(int mask) { excludeLayers_ = mask; }

  /// Centre of mass in the object's space; computed from the colliders until set.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass() {
    autoCenterOfMass_ = true;
    massDirty_ = true;
  }
  Vector3 worldCenterOfMass() const;
  /// Diagonal inertia in the object's axes, kg·m²; computed from the colliders until set.
  Vector3 inertiaTensor() const { return inertiaTensor_; }
  void SetInertiaTensor(const Vector3& inertia);

  Vector3 position() const { return position_; }
  void SetPosition(const Vector3& position);
  Quaternion rotation() const { return rotation_; }
  void SetRotation(const Quaternion& rotation);
  /// Kinematic: reaches the pose at the next step, pushing what is in the way. Dynamic: a pose write.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// World velocity of a world point carried by the body.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  /// A body that stayed nearly still for a while sleeps: it is not simulated until a contact with a moving
  /// body, a force, a velocity or a pose write wakes it. Bodies with wheels never sleep.
  bool IsSleeping() const { return asleep_; }

 private:
  friend class detail::PhysicsWorld;
  friend class WheelCollider;
  void PullFromTransform();
  void Wake() {
    asleep_ = false;
    stillTime_ = 0;
  }
  Vector3 ApplyInverseInertia(const Vector3& v) const;

  Vector3 velocity_, angularVelocity_;
  Vector3 position_;
  Quaternion rotation_;
  Vector3 force_, torque_, impulse_, angularImpulse_;
  Vector3 centerOfMass_, inertiaTensor_ = Vector3::one();
  Vector3 moveTarget_;
  Quaternion rotateTarget_;
  Vector3 kinematicVelocity_;
  Vector3 writtenPosition_;
  Quaternion writtenRotation_;
  float mass_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  float maxAngularVelocity_ = 7;
  int constraints_ = RigidbodyConstraints::None;
  int solverIterations_ = 6;
  int excludeLayers_ = 0;
  int wheelCount_ = 0;
  int massShapes_ = 0;
  int island_ = 0;         // union-find parent while the world decides who may sleep
  float stillTime_ = 0;    // seconds spent below the sleep energy
  // Solver scratch, valid during one step: world centre of mass and inverse inertia (row-major).
  Vector3 solverCom_;
  float solverInvI_[9] = {};
  float solverInvMass_ = 1;
  // What the inverse inertia and the centre of mass offset were last worked out from: a body that
  // keeps its heading keeps them.
  Quaternion solverRotation_;
  Vector3 solverCenterOfMass_, solverInertia_, solverComOffset_;
  bool solverCached_ = false;
  int solverRows_ = 0;  // solver rows that move this body
  bool activeInStep_ = false;  // on an active object; nothing the step runs can change that
  Bounds massBounds_;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool autoCenterOfMass_ = true;
  bool autoInertia_ = true;
  bool hasMoveTarget_ = false;
  bool hasRotateTarget_ = false;
  bool poseKnown_ = false;
  bool massDirty_ = true;  // centre of mass and inertia are worked out again at the next sync
  bool asleep_ = false;
};

}  // namespace engine
