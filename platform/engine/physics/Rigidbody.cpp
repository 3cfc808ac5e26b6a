/*
 * Holds a body's motion state between steps and registers the body with the physics world for its
 * whole lifetime. Forces and torques are not applied at once: they add up in separate force and
 * impulse totals. The pose is kept apart from the transform's, so methods that depend on it call
 * PullFromTransform first to pick up outside moves. Calls that should set the body going also wake
 * it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() { detail::PhysicsWorld::Get().Add(this); }

Rigidbody::~Rigidbody() { detail::PhysicsWorld::Get().Remove(this); }

void Rigidbody::SetMass(float mass) {
  // Zero, negative and NaN masses all fail the comparison and get the floor, so dividing by mass_
  // stays possible.
  mass_ = mass > 1e-7f ? mass : 1e-7f;
  massDirty_ = true;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  // Setting a zero velocity leaves a sleeping body asleep.
  if (velocity.x != 0 || velocity.y != 0 || velocity.z != 0) Wake();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  angularVelocity_ = w;
  if (w.x != 0 || w.y != 0 || w.z != 0) Wake();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  Wake();
  isKinematic_ = kinematic;
  // Targets left from an earlier kinematic spell must not move the body now.
  if (kinematic) hasMoveTarget_ = hasRotateTarget_ = false;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  centerOfMass_ = local;
  autoCenterOfMass_ = false;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  inertiaTensor_ = inertia;
  autoInertia_ = false;
}

Vector3 Rigidbody::worldCenterOfMass() const { return position_ + rotation_ * centerOfMass_; }

void Rigidbody::PullFromTransform() {
  if (!gameObject()) return;
  Transform* t = transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // The transform was moved by someone else since the last step: the body follows.
  if (!poseKnown_ || p != writtenPosition_ || q != writtenRotation_) {
    if (poseKnown_) Wake();
    position_ = writtenPosition_ = p;
    rotation_ = writtenRotation_ = q;
    poseKnown_ = true;
  }
}

void Rigidbody::SetPosition(const Vector3& position) {
  Wake();
  // Pulling after the assignment could overwrite the new position; pulling before it still picks
  // up an outside rotation.
  PullFromTransform();
  position_ = position;
  detail::PhysicsWorld::Get().Refresh(this);
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  Wake();
  PullFromTransform();
  rotation_ = rotation.normalized();
  detail::PhysicsWorld::Get().Refresh(this);
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!isKinematic_) {
    SetPosition(position);
    return;
  }
  moveTarget_ = position;
  hasMoveTarget_ = true;
  Wake();
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!isKinematic_) {
    SetRotation(rotation);
    return;
  }
  rotateTarget_ = rotation.normalized();
  hasRotateTarget_ = true;
  Wake();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  Wake();
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Scaled by mass so that dividing by it later gives the acceleration back: 3 on a mass of 2
      // is stored as 6.
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      impulse_ += force * mass_;
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  PullFromTransform();
  AddForce(rotation_ * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  Wake();
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    // Acceleration-style torques ignore the inertia: scale by it so the step's inverse undoes it.
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // inertiaTensor_ holds one value per body axis, so the torque is turned into body space,
      // scaled there and turned back.
      Vector3 local = Quaternion::Inverse(rotation_) * torque;
      Vector3 scaled = rotation_ * Vector3::Scale(local, inertiaTensor_);
      if (mode == ForceMode::Acceleration)
        torque_ += scaled;
      else
        angularImpulse_ += scaled;
      break;
    }
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  // The lever arm below needs the current centre of mass.
  PullFromTransform();
  AddForce(force, mode);
  // AddForce scales by mass in the mass-independent modes, so the torque gets the same factor and
  // goes in as plain Force or Impulse, which skips the inertia scaling.
  Vector3 torque = Vector3::Cross(position - worldCenterOfMass(), force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    AddTorque(mode == ForceMode::Force ? torque : torque * mass_, ForceMode::Force);
  else
    AddTorque(mode == ForceMode::Impulse ? torque : torque * mass_, ForceMode::Impulse);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (isKinematic_) return kinematicVelocity_;
  return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::ApplyInverseInertia(const Vector3& v) const {
  if (isKinematic_) return Vector3::zero();
  Vector3 local = Quaternion::Inverse(rotation_) * v;
  // An axis with almost no inertia gets an inverse of zero, so it does not turn at all instead of
  // dividing by zero.
  auto inv = [](float i) { return i > 1e-9f ? 1.0f / i : 0.0f; };
  local = Vector3(local.x * inv(inertiaTensor_.x), local.y * inv(inertiaTensor_.y), local.z * inv(inertiaTensor_.z));
  return rotation_ * local;
}

}  // namespace engine
