#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::detail {
namespace {

// Bit for bit: the math types' == allows for rounding, which would let a slow drift go unseen.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

bool IsZero(const Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
// x + 0 == x, bit for bit, for every x but a NaN and a negative zero.
bool KeepsAddedZero(float x) { return x == x && !(x == 0 && std::signbit(x)); }
bool KeepsAddedZero(const Vector3& v) { return KeepsAddedZero(v.x) && KeepsAddedZero(v.y) && KeepsAddedZero(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders may unregister while statics are torn down.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    OnReset([w] { w->Reset(); });
    return w;
  }();
  return *world;
}

void PhysicsWorld::Reset() {
  if (hookId_) PlayerLoop::RemoveCallback(hookId_);
  hookId_ = 0;
  colliders_.clear();
  bodies_.clear();
  wheels_.clear();
  broad_.Clear();
  entries_.clear();
  pairs_.clear();
  previous_.clear();
  sorted_.clear();
  rowCount_ = 0;
  ignoredPairs.clear();
  ignoreLayers.fill(0);
  gravity = Vector3(0, -9.81f, 0);
  autoSimulation = true;
  queriesHitTriggers = true;
  dirty_ = true;
  bodyIndex_.clear();
  bodyIndexDirty_ = true;
}

void PhysicsWorld::EnsureHooked() {
  if (hookId_) return;
  hookId_ = PlayerLoop::AddCallback(LoopStage::Physics, [this] {
    if (autoSimulation) Simulate(Time::fixedDeltaTime());
  });
}

uint64_t PhysicsWorld::PairKey(const Collider* a, const Collider* b) {
  auto ia = static_cast<uint32_t>(a->GetInstanceID()), ib = static_cast<uint32_t>(b->GetInstanceID());
  if (ia > ib) std::swap(ia, ib);
  return (static_cast<uint64_t>(ia) << 32) | ib;
}

void PhysicsWorld::Add(Collider* c) {
  EnsureHooked();
  colliders_.push_back(c);
  dirty_ = true;
}

void PhysicsWorld::AddWheel(WheelCollider* w) {
  std::erase(colliders_, static_cast<Collider*>(w));
  wheels_.push_back(w);
  dirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
  std::erase(colliders_, c);
  wheels_.erase(std::remove_if(wheels_.begin(), wheels_.end(), [c](WheelCollider* w) { return w == c; }),
                wheels_.end());
  auto id = static_cast<uint32_t>(c->GetInstanceID());
  std::erase_if(ignoredPairs, [id](uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
  dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody* b) {
  EnsureHooked();
  bodies_.push_back(b);
  // The sleep pass's lists follow the bodies: their room is made now, not in a later step.
  islands_.reserve(bodies_.capacity());
  islandAwake_.reserve(bodies_.capacity());
  dirty_ = true;
  bodyIndexDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
  std::erase(bodies_, b);
  bodyIndexDirty_ = true;
  for (Collider* c : colliders_)
    if (c->body_ == b) c->body_ = nullptr;
  for (WheelCollider* w : wheels_)
    if (w->body_ == b) w->body_ = nullptr;
  dirty_ = true;
}

Rigidbody* PhysicsWorld::BodyOf(const GameObject* go) {
  if (!go) return nullptr;
  if (bodyIndexDirty_) {
    // A body gets its object after its constructor registered it, so the index is built on demand.
    bodyIndex_.clear();
    bodyIndexDirty_ = false;
    for (Rigidbody* b : bodies_) {
      if (b->gameObject())
        bodyIndex_.push_back({b->gameObject(), b});
      else
        bodyIndexDirty_ = true;
    }
    // Stable, so an object with two bodies answers with its first, as GetComponent would.
    std::stable_sort(bodyIndex_.begin(), bodyIndex_.end(),
                     [](const BodyEntry& x, const BodyEntry& y) { return x.go < y.go; });
  }
  // The nearest body up the hierarchy, inactive objects included, without a dynamic_cast per component.
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    auto it = std::lower_bound(bodyIndex_.begin(), bodyIndex_.end(), t->gameObject(),
                               [](const BodyEntry& e, const GameObject* g) { return e.go < g; });
    if (it != bodyIndex_.end() && it->go == t->gameObject()) return it->body;
  }
  return nullptr;
}

void PhysicsWorld::RefreshCollider(Collider* c, bool findBody, bool liveKnown) {
  bool wasLive = c->live_;
  Rigidbody* wasBody = c->body_;
  Bounds was = c->aabb_;
  if (!liveKnown) c->live_ = Live(c);
  // Only a new parent, or bodies that came or went, can give it another body.
  if (findBody || !c->synced_ || (c->gameObject() && c->transform()->parent() != c->syncedParent_))
    c->body_ = BodyOf(c->gameObject());
  c->prims_.clear();
  if (c->gameObject()) {
    c->BuildPrimitives(c->prims_);
    const Transform* t = c->transform();
    c->syncedPosition_ = t->position();
    c->syncedRotation_ = t->rotation();
    c->syncedScale_ = t->lossyScale();
    c->syncedParent_ = t->parent();
    c->synced_ = true;
    c->translations_ = 0;
  } else {
    c->synced_ = false;
  }
  if (c->prims_.empty()) {
    c->aabb_ = Bounds(c->gameObject() ? c->transform()->position() : Vector3::zero(), Vector3::zero());
  } else {
    c->aabb_ = c->prims_[0].bounds;
    for (size_t i = 1; i < c->prims_.size(); ++i) c->aabb_.Encapsulate(c->prims_[i].bounds);
  }
  if (c->live_ != wasLive || c->body_ != wasBody || !Same(c->aabb_.center, was.center) ||
      !Same(c->aabb_.extents, was.extents))
    c->moved_ = true;
}

void PhysicsWorld::RefreshWithMass(Collider* c, bool findBody) {
  Rigidbody* wasBody = c->body_;
  RefreshCollider(c, findBody);
  // The bodies' centre of mass and inertia follow their colliders.
  if (c->body_) c->body_->massDirty_ = true;
  if (wasBody && wasBody != c->body_) wasBody->massDirty_ = true;
}

bool PhysicsWorld::SyncCollider(Collider* c, bool findBody) {
  const GameObject* go = c->gameObject();
  const Transform* t = go ? c->transform() : nullptr;
  if (c->synced_ && t && t->parent() == c->syncedParent_ && Live(c) == c->live_ &&
      (!findBody || BodyOf(go) == c->body_) && Same(t->rotation(), c->syncedRotation_) &&
      Same(t->lossyScale(), c->syncedScale_)) {
    Vector3 p = t->position();
    if (Same(p, c->syncedPosition_)) return false;
    // Only moved: its pieces move along, which spares building them again. Rounding adds up,
    // so every so often they are built afresh.
    if (c->translations_ < kMaxTranslations) {
      Translate(c, p - c->syncedPosition_);
      c->syncedPosition_ = p;
      if (c->body_) c->body_->massDirty_ = true;
      return true;
    }
  }
  RefreshWithMass(c, findBody);
  return true;
}

void PhysicsWorld::Translate(Collider* c, const Vector3& offset) {
  for (Primitive& p : c->prims_) {
    p.center += offset;
    p.a += offset;
    p.b += offset;
    p.bounds.center += offset;
  }
  c->aabb_.center += offset;
  c->moved_ = true;
  ++c->translations_;
}

void PhysicsWorld::Refresh(Collider* c) {
  if (stepping_ || c->IsWheel()) return;
  RefreshWithMass(c, true);
  if (dirty_) return;  // the next update rebuilds everything
  if (!broad_.Move(c->proxy_, c, c->aabb_)) dirty_ = true;
}

void PhysicsWorld::Refresh(Rigidbody* body) {
  if (!body->gameObject()) return;
  WriteBack(body);
  if (stepping_) return;
  // A body or collider came or went since the last sync: find every collider's body again.
  if (dirty_)
    for (Collider* c : colliders_) c->body_ = BodyOf(c->gameObject());
  for (Collider* c : colliders_)
    if (c->body_ == body) Refresh(c);
}

void PhysicsWorld::WriteBack(Rigidbody* b) {
  Transform* t = b->transform();
  t->SetPositionAndRotation(b->position_, b->rotation_);
  b->writtenPosition_ = t->position();
  b->writtenRotation_ = t->rotation();
  b->position_ = b->writtenPosition_;
  b->rotation_ = b->writtenRotation_;
  b->poseKnown_ = true;
}

void PhysicsWorld::UpdateBroadPhase() {
  if (dirty_ || !broad_.Refresh([](const Collider* c) { return c->aabb_; })) {
    entries_.clear();
    for (Collider* c : colliders_) entries_.push_back({c->aabb_, c, c->GetInstanceID()});
    broad_.Rebuild(entries_);
    dirty_ = false;
  }
  broad_.Placed([](Collider* c, int slot) { c->proxy_ = slot; });
}

void PhysicsWorld::SortBroadPhase() {
  if (broad_.SortIfMoved()) broad_.Placed([](Collider* c, int slot) { c->proxy_ = slot; });
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody* b : bodies_) b->PullFromTransform();
  // Colliders or bodies came or went: every collider looks for its body again, and every body's
  // mass properties are worked out anew.
  bool changedSet = dirty_ || bodyIndexDirty_;
  if (changedSet)
    for (Rigidbody* b : bodies_) b->massDirty_ = true;
  // Only what moved is refreshed: a shift of the world leaves the road's colliders alone.
  for (Collider* c : colliders_)
    if (SyncCollider(c, changedSet) && !dirty_ && !broad_.Move(c->proxy_, c, c->aabb_)) dirty_ = true;
  for (WheelCollider* w : wheels_) SyncCollider(w, changedSet);
  if (dirty_)
    UpdateBroadPhase();
  else
    SortBroadPhase();
  UpdateMassProperties();
}

void PhysicsWorld::UpdateMassProperties() {
  // One pass over the colliders gathers each body's shape box in the body's own axes.
  for (Rigidbody* b : bodies_) {
    if (!b->massDirty_) continue;
    b->wheelCount_ = 0;
    b->massShapes_ = 0;
  }
  for (Collider* c : colliders_) {
    Rigidbody* b = c->body_;
    if (!b || !b->massDirty_ || c->isTrigger() || !c->live_ || (!b->autoCenterOfMass_ && !b->autoInertia_)) continue;
    Quaternion inv = Quaternion::Inverse(b->rotation_);
    for (const Primitive& p : c->prims_) {
      Vector3 center = inv * (p.center - b->position_), ext;
      if (p.kind == Primitive::Kind::Box) {
        Quaternion rel = inv * p.rotation;
        for (int i = 0; i < 3; ++i) {
          Vector3 ax = rel * (i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()));
          ax = ax * p.half[i];
          ext += Vector3(std::fabs(ax.x), std::fabs(ax.y), std::fabs(ax.z));
        }
      } else {
        Vector3 d = inv * (p.b - p.a) * 0.5f;
        ext = Vector3(std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)) + Vector3(p.radius, p.radius, p.radius);
      }
      Bounds piece;
      piece.center = center;
      piece.extents = ext;
      if (b->massShapes_++ == 0)
        b->massBounds_ = piece;
      else
        b->massBounds_.Encapsulate(piece);
    }
  }
  for (WheelCollider* w : wheels_)
    if (w->body_ && w->body_->massDirty_ && w->live_) ++w->body_->wheelCount_;
  for (Rigidbody* b : bodies_) {
    if (!b->massDirty_) continue;
    b->massDirty_ = false;
    if (b->massShapes_ == 0) continue;
    if (b->autoCenterOfMass_) b->centerOfMass_ = b->massBounds_.center;
    if (b->autoInertia_) {
      Vector3 s = b->massBounds_.size();
      float k = b->mass_ / 12.0f;
      b->inertiaTensor_ = Vector3(k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z),
                                  k * (s.x * s.x + s.y * s.y));
    }
  }
}


void PhysicsWorld::IntegrateVelocities(float dt) {
  for (Rigidbody* b : bodies_) b->activeInStep_ = b->gameObject() && b->gameObject()->activeInHierarchy();
  for (Rigidbody* b : bodies_) {
    if (b->asleep_ || !b->activeInStep_) continue;
    if (b->isKinematic_) {
      b->kinematicVelocity_ = b->hasMoveTarget_ ? (b->moveTarget_ - b->position_) / dt : Vector3::zero();
      b->force_ = b->torque_ = b->impulse_ = b->angularImpulse_ = Vector3::zero();
      continue;
    }
    Vector3 v = b->velocity_ + b->impulse_ / b->mass_ + b->force_ * (dt / b->mass_);
    if (b->useGravity_) v += gravity * dt;
    Vector3 turn = b->angularImpulse_ + b->torque_ * dt;
    Vector3 w = b->angularVelocity_;
    // No torque: the turn through the inertia is a zero, which leaves every component but a NaN or
    // a negative zero as it was, so the two rotations are spared.
    if (!IsZero(turn) || !KeepsAddedZero(w) || !Finite(b->rotation_)) w = w + b->ApplyInverseInertia(turn);
    v = v * (1.0f / (1.0f + dt * b->linearDamping_));
    w = w * (1.0f / (1.0f + dt * b->angularDamping_));
    w = Vector3::ClampMagnitude(w, b->maxAngularVelocity_);
    b->velocity_ = Masked(v, b->constraints_, RigidbodyConstraints::FreezePositionX);
    b->angularVelocity_ = Masked(w, b->constraints_, RigidbodyConstraints::FreezeRotationX);
    b->force_ = b->torque_ = b->impulse_ = b->angularImpulse_ = Vector3::zero();
  }
}

void PhysicsWorld::IntegratePositions(float dt) {
  for (Rigidbody* b : bodies_) {
    if (b->asleep_ || !b->activeInStep_) continue;
    if (b->isKinematic_) {
      if (b->hasMoveTarget_) b->position_ = b->moveTarget_;
      if (b->hasRotateTarget_) b->rotation_ = b->rotateTarget_;
      b->hasMoveTarget_ = b->hasRotateTarget_ = false;
    } else {
      b->position_ += b->velocity_ * dt;
      Vector3 w = b->angularVelocity_;
      float angle = w.magnitude() * dt;
      if (angle > 1e-9f)
        b->rotation_ = (Quaternion::AngleAxis(angle * 57.29577951308232f, w) * b->rotation_).normalized();
    }
    WriteBack(b);
  }
}

void PhysicsWorld::Simulate(float dt) {
  if (stepping_ || !(dt > 0)) return;
  stepping_ = true;
  SyncTransforms();
  for (WheelCollider* w : wheels_)
    if (w->live_ && w->body_ && Dynamic(w->body_)) w->Simulate(dt);
  IntegrateVelocities(dt);
  FindPairs();
  Solve(dt);
  IntegratePositions(dt);
  for (Collider* c : colliders_)
    if (c->body_ && !c->body_->asleep_) RefreshCollider(c, false, true);
  UpdateSleep(dt);
  // A body that just fell asleep keeps the contacts of this step: its last, tiny motion does not count.
  for (Collider* c : colliders_)
    if (c->body_ && c->body_->asleep_) c->moved_ = false;
  UpdateBroadPhase();
  stepping_ = false;
  Dispatch();
}

}  // namespace engine::detail
