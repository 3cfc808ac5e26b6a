/*
 * Turns collisions and direct damage calls into dent jobs that run over mesh vertices in parallel.
 * The collision callback filters and averages its contacts and then, like the ApplyDamage
 * overloads, ends in DamageApplication. That method works out the dent's size, direction and
 * weight once, then schedules one job for each mesh within reach. The handles gather in
 * _calcHandles and the CollectHits routine is started for them. _busy is set on the way and makes
 * the collision callback ignore new hits, while direct calls go ahead and complete the earlier
 * jobs first.
 */
#include "damage/VehicleDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "damage/DamageJob.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobsUtility.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/tasks/Routine.h"

namespace CarDamage {

using engine::Vector3;

void VehicleDamage::OnCollisionEnter(const engine::Collision& collision) {
  if (!MayDeform() || _busy) return;
  if (!(engine::Time::time() - _hitTime >= collisionTimeGap) || !_initialized || _canFinilize) return;
  Vector3 v = collision.relativeVelocity;
  // The squared speed is compared, so with damageFactor 1 and minImpulse 25 the hit must be faster
  // than 5. The negated form also turns away a not-a-number velocity, and a strength of 1 or more
  // allows no dent.
  if (!(damageFactor * v.sqrMagnitude() > minImpulse) || !(strength < 1)) return;

  // Contacts from below (the road) and those under the ignore height, in the car's axes, do not dent.
  const engine::Transform& car = *transform();
  const engine::ContactPoint* first = nullptr;
  Vector3 pointSum, normalSum;
  int kept = 0;
  for (int c = 0; c < collision.contactCount(); ++c) {
    const auto& contact = collision.GetContact(c);
    // A y of 0.9 or more means the normal lies within about 26 degrees of the car's up axis.
    if (!(car.InverseTransformDirection(contact.normal).y < 0.9f)) continue;
    if (!(car.InverseTransformPoint(contact.point).y > collisionIgnoreHeight)) continue;
    // The first kept contact only supplies the other body for the mass ratio; position and normal
    // come from the averages.
    if (!first) first = &contact;
    pointSum += contact.point;
    normalSum += contact.normal;
    ++kept;
  }
  if (kept == 0) return;
  // Stamped only once a contact has been kept, so touching the road alone does not use up the time
  // gap.
  _hitTime = engine::Time::time();
  float n = static_cast<float>(kept);
  // The mean normal is not made unit length again: normals (1,0,0) and (0,0,1) average to length
  // 0.71, which weakens the hit through the dot product in s.
  DamageApplication(first, true, pointSum / n, v, maxCollisionMagnitude, normalSum / n);
}

void VehicleDamage::DamageApplication(const engine::ContactPoint* contact, bool useContactPoint, Vector3 P, Vector3 F,
                                      float L, Vector3 N) {
  const auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  // A broken point or force would move every vertex it reached to not-a-number.
  if (!finite(P) || !finite(F) || !finite(N)) return;
  // Until the noise jobs finish, the dent limits are still being written.
  if (!_initialized) return;
  // A direct call while an earlier hit's jobs run would set two jobs on the same vertices:
  // the earlier hit lands first.
  if (collection_) StopCoroutine(collection_);
  CompleteHitJobs(true);
  _busy = true;
  _canFinilize = false;

  const float magnitude = F.magnitude();
  // With damageFactor 1, strength 0 and speed 16 under the cap, the root is 4, half of it is 2,
  // and k is about 2.83. The member cap applies here whatever L is. A strength above 1 gives
  // not-a-number, which fails the reach test below, so no mesh is touched.
  const float k = std::pow(std::sqrt(damageFactor * (1 - strength) * std::min(maxCollisionMagnitude, magnitude)) * 0.5f, 1.5f);
  const Vector3 D = magnitude > 1e-5f ? F / magnitude : Vector3::zero();
  const Vector3 C = Vector3::ClampMagnitude(F, L);

  float m = 1;
  if (useContactPoint && contact && contact->otherCollider) {
    if (auto* other = contact->otherCollider->attachedRigidbody(); other && _rb) {
      // Another body of half the car's mass gives 0.5 and a heavier one is held at 1. Without a
      // rigid body on the other side m stays 1, the full effect.
      float ratio = other->mass() / _rb->mass();
      // A massless car would give not-a-number and poison every vertex it touched.
      m = std::isnan(ratio) ? 1 : engine::Mathf::Clamp01(ratio);
    }
  }

  Vector3 toCar = transform()->position() - P;
  float toCarLength = toCar.magnitude();
  const Vector3 T = toCarLength > 1e-5f ? toCar / toCarLength : Vector3::zero();
  const float s = engine::Mathf::Clamp01(Vector3::Dot(N, D)) * ((Vector3::Dot(D, T) + 1) / 2);

  for (size_t i = 0; i < _deformMeshes.size() && i < _tempMeshes.size(); ++i) {
    const auto* filter = _deformMeshes[i].get();
    const auto* mesh = _tempMeshes[i].get();
    if (!filter || !mesh || !_damaged[i].IsCreated()) continue;
    const engine::Transform& t = *filter->transform();
    const Vector3 p = t.InverseTransformPoint(P);
    const float d2 = mesh->bounds().SqrDistance(p);
    // This amounts to distance^k < k: for k = 2 the mesh bounds must be nearer than about 1.41. A
    // point inside the bounds has d2 = 0, so the quotient is infinite and passes.
    if (!(k * 0.001f / std::pow(d2, k / 2) > 0.001f)) continue;
    Vector3 push = t.InverseTransformDirection(C);
    if (push.sqrMagnitude() == 0 || strength >= 1) continue;
    push = Vector3::ClampMagnitude(push, k);

    // Cleared before scheduling, because the job receives these flags and may be running as soon
    // as it is scheduled.
    _damaged[i][0].store(false, std::memory_order_relaxed);
    const MeshVerts& data = _meshVertices[i];
    DamageJob job{data.verts, data.colors, data.initialVerts, _maxDistances[i], p, push, s, _damaged[i], k, m,
                  scratchesFactor};
    // The mesh index travels with the handle, since skipped meshes make handle positions differ
    // from mesh indices.
    _calcHandles.emplace_back(engine::jobs::JobsUtility::ScheduleParallelFor(job, data.verts.Length(), BATCH_COUNT), i);
  }
  engine::jobs::JobHandle::ScheduleBatchedJobs();
  // Started even when no mesh was in reach, as _busy has already been set by then.
  collection_ = StartCoroutine(CollectHits());
}

void VehicleDamage::ApplyDamage(const engine::ContactPoint& contact, Vector3 velocity) {
  ApplyDamage(contact, velocity, std::numeric_limits<float>::infinity());
}

void VehicleDamage::ApplyDamage(const engine::ContactPoint& contact, Vector3 velocity, float forceLimit) {
  DamageApplication(&contact, true, contact.point, velocity, forceLimit, contact.normal);
}

void VehicleDamage::ApplyDamage(Vector3 point, Vector3 force) {
  ApplyDamage(point, force, std::numeric_limits<float>::infinity());
}

void VehicleDamage::ApplyDamage(Vector3 point, Vector3 force, float forceLimit) {
  // With no contact the mass factor stays 1, and the force's own direction stands in for the
  // normal, so only the angle towards the car's origin weakens the hit.
  DamageApplication(nullptr, false, point, force, forceLimit, force.normalized());
}

void VehicleDamage::ApplyDamage(std::span<const Vector3> points, Vector3 force) {
  ApplyDamage(points, force, std::numeric_limits<float>::infinity());
}

void VehicleDamage::ApplyDamage(std::span<const Vector3> points, Vector3 force, float forceLimit) {
  // Each point is a full hit of its own, and each call completes the jobs of the point before it.
  for (const auto& point : points) ApplyDamage(point, force, forceLimit);
}

// 5 gives 8, 8 stays 8, and zero or a negative number gives 1.
int VehicleDamage::ToNextNearestPO2(int x) {
  // Powers of two up to 2^30 fit an int; anything larger saturates there.
  int p = 1;
  while (p < x && p < (1 << 30)) p <<= 1;
  return p;
}

// An exact power of two steps down to its half: 8 gives 4, 5 also gives 4, and 1 gives 0.
int VehicleDamage::ToPreviusNearestPO2(int x) { return ToNextNearestPO2(x) >> 1; }

int VehicleDamage::ToNearestPO2(int x) {
  int upper = ToNextNearestPO2(x), lower = ToPreviusNearestPO2(x);
  // A tie goes to the lower power: 6 is 2 away from both 8 and 4 and gives 4, while 7 gives 8. The
  // wide type keeps the subtraction from overflowing for very negative x.
  return static_cast<long long>(upper) - x < static_cast<long long>(x) - lower ? upper : lower;
}

}  // namespace CarDamage
