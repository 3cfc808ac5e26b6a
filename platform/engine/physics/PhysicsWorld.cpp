#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine::detail {
namespace {

constexpr float kLargeExtent = 100.0f;  // colliders longer than this skip the sorted list
constexpr float kFarAway = 1e6f;
constexpr int kIterations = 8;
constexpr float kSlop = 0.005f;
constexpr float kBaumgarte = 0.2f;
constexpr float kMaxPushOut = 3.0f;  // m/s
constexpr float kFriction = 0.6f;

bool Live(const Collider* c) {
  const GameObject* go = c->gameObject();
  return c->enabled() && go && go->activeInHierarchy();
}

bool Dynamic(const Rigidbody* b) { return b && !b->isKinematic(); }

Vector3 Masked(Vector3 v, int constraints, int xFlag) {
  if (constraints & xFlag) v.x = 0;
  if (constraints & (xFlag << 1)) v.y = 0;
  if (constraints & (xFlag << 2)) v.z = 0;
  return v;
}

Bounds SegmentBounds(const Vector3& a, const Vector3& b, float pad) {
  Bounds area;
  Vector3 p(pad, pad, pad);
  area.SetMinMax(Vector3::Min(a, b) - p, Vector3::Max(a, b) + p);
  return area;
}

// Calls a contact hook on every awake behaviour of the collider's object and of its body's object.
template <class F>
void Deliver(Collider* self, F&& call) {
  Ref<Collider> alive(self);
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != targets[0])
    targets[1] = body->gameObject();
  for (GameObject* go : targets) {
    if (!go) continue;
    Ref<GameObject> goAlive(go);
    for (size_t i = 0; i < go->components().size(); ++i) {
      if (!alive || !goAlive) return;
      auto* mono = dynamic_cast<MonoBehaviour*>(go->components()[i].get());
      if (!mono || !mono->IsAwake()) continue;
      // Guarded here rather than through a std::function so a step allocates nothing.
      try {
        call(mono);
      } catch (const std::exception& e) {
        Debug::LogException(e);
      } catch (...) {
        Debug::LogError("Unknown exception in a contact hook");
      }
    }
  }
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
  proxies_.clear();
  large_.clear();
  pairs_.clear();
  previous_.clear();
  ignoredPairs.clear();
  ignoreLayers.fill(0);
  gravity = Vector3(0, -9.81f, 0);
  autoSimulation = true;
  queriesHitTriggers = true;
  dirty_ = true;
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
  std::erase_if(proxies_, [c](const Proxy& p) { return p.collider == c; });
  std::erase(large_, c);
  auto id = static_cast<uint32_t>(c->GetInstanceID());
  std::erase_if(ignoredPairs, [id](uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
  dirty_ = true;
}

void PhysicsWorld::Add(Rigidbody* b) {
  EnsureHooked();
  bodies_.push_back(b);
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
  std::erase(bodies_, b);
  for (Collider* c : colliders_)
    if (c->body_ == b) c->body_ = nullptr;
  for (WheelCollider* w : wheels_)
    if (w->body_ == b) w->body_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::RefreshCollider(Collider* c) {
  c->live_ = Live(c);
  c->body_ = c->gameObject() ? c->gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
  c->prims_.clear();
  if (c->gameObject()) c->BuildPrimitives(c->prims_);
  if (c->prims_.empty()) {
    c->aabb_ = Bounds(c->gameObject() ? c->transform()->position() : Vector3::zero(), Vector3::zero());
    return;
  }
  c->aabb_ = c->prims_[0].bounds;
  for (size_t i = 1; i < c->prims_.size(); ++i) c->aabb_.Encapsulate(c->prims_[i].bounds);
}

void PhysicsWorld::Refresh(Collider* c) {
  if (stepping_ || c->IsWheel()) return;
  RefreshCollider(c);
  if (dirty_) return;  // the next sort rebuilds everything
  float lo = c->aabb_.min()[axis_], hi = c->aabb_.max()[axis_];
  bool large = hi - lo > kLargeExtent;
  bool wasLarge = std::find(large_.begin(), large_.end(), c) != large_.end();
  if (large != wasLarge || c->proxy_ < 0 || c->proxy_ >= static_cast<int>(proxies_.size())) {
    dirty_ = true;
    return;
  }
  if (!large) {
    Proxy& p = proxies_[static_cast<size_t>(c->proxy_)];
    p.lo = lo;
    p.hi = hi;
    maxExtent_ = std::max(maxExtent_, hi - lo);
    unsorted_ = true;
  }
}

void PhysicsWorld::Refresh(Rigidbody* body) {
  if (!body->gameObject()) return;
  WriteBack(body);
  if (stepping_) return;
  // A body or collider came or went since the last sync: find every collider's body again.
  if (dirty_)
    for (Collider* c : colliders_) c->body_ = c->gameObject() ? c->gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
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

void PhysicsWorld::ChooseAxis() {
  if (colliders_.size() < 2) return;
  double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
  for (Collider* c : colliders_)
    for (int i = 0; i < 3; ++i) {
      double v = c->aabb_.center[i];
      sum[i] += v;
      sq[i] += v * v;
    }
  double n = static_cast<double>(colliders_.size()), best = -1;
  int axis = axis_;
  for (int i = 0; i < 3; ++i) {
    double var = sq[i] / n - (sum[i] / n) * (sum[i] / n);
    // Switching costs a full re-sort, so only switch for a clearly better spread.
    if (i == axis_) var *= 1.5;
    if (var > best) {
      best = var;
      axis = i;
    }
  }
  if (axis != axis_) {
    axis_ = axis;
    dirty_ = true;
  }
}

void PhysicsWorld::SortProxies() {
  if (dirty_) {
    proxies_.clear();
    large_.clear();
    for (Collider* c : colliders_) {
      float lo = c->aabb_.min()[axis_], hi = c->aabb_.max()[axis_];
      if (hi - lo > kLargeExtent)
        large_.push_back(c);
      else
        proxies_.push_back({lo, hi, c});
    }
    dirty_ = false;
  } else {
    for (Proxy& p : proxies_) {
      p.lo = p.collider->aabb_.min()[axis_];
      p.hi = p.collider->aabb_.max()[axis_];
    }
  }
  // Insertion sort: the order barely changes between steps, so this is close to linear.
  auto less = [](const Proxy& x, const Proxy& y) {
    return x.lo < y.lo || (x.lo == y.lo && x.collider->GetInstanceID() < y.collider->GetInstanceID());
  };
  for (size_t i = 1; i < proxies_.size(); ++i) {
    Proxy p = proxies_[i];
    size_t j = i;
    while (j > 0 && less(p, proxies_[j - 1])) {
      proxies_[j] = proxies_[j - 1];
      --j;
    }
    proxies_[j] = p;
  }
  maxExtent_ = 0;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    proxies_[i].collider->proxy_ = static_cast<int>(i);
    maxExtent_ = std::max(maxExtent_, proxies_[i].hi - proxies_[i].lo);
  }
  for (Collider* c : large_) c->proxy_ = -1;
  unsorted_ = false;
}

void PhysicsWorld::SyncTransforms() {
  for (Rigidbody* b : bodies_) b->PullFromTransform();
  for (Collider* c : colliders_) RefreshCollider(c);
  for (WheelCollider* w : wheels_) RefreshCollider(w);
  ChooseAxis();
  SortProxies();
  UpdateMassProperties();
}

void PhysicsWorld::UpdateMassProperties() {
  // One pass over the colliders gathers each body's shape box in the body's own axes.
  for (Rigidbody* b : bodies_) {
    b->wheelCount_ = 0;
    b->massShapes_ = 0;
  }
  for (Collider* c : colliders_) {
    Rigidbody* b = c->body_;
    if (!b || c->isTrigger() || !c->live_ || (!b->autoCenterOfMass_ && !b->autoInertia_)) continue;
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
  for (Rigidbody* b : bodies_) {
    if (b->massShapes_ == 0) continue;
    if (b->autoCenterOfMass_) b->centerOfMass_ = b->massBounds_.center;
    if (b->autoInertia_) {
      Vector3 s = b->massBounds_.size();
      float k = b->mass_ / 12.0f;
      b->inertiaTensor_ = Vector3(k * (s.y * s.y + s.z * s.z), k * (s.x * s.x + s.z * s.z),
                                  k * (s.x * s.x + s.y * s.y));
    }
  }
  for (WheelCollider* w : wheels_)
    if (w->body_ && w->live_) ++w->body_->wheelCount_;
}

bool PhysicsWorld::ShouldTouch(const Collider* a, const Collider* b) const {
  if (!a->live_ || !b->live_) return false;
  const Rigidbody* ba = a->body_;
  const Rigidbody* bb = b->body_;
  if (ba == bb) return false;
  bool trigger = a->isTrigger() || b->isTrigger();
  if (trigger) {
    if (!ba && !bb) return false;
  } else if (!Dynamic(ba) && !Dynamic(bb)) {
    return false;
  }
  int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
  if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && (ignoreLayers[static_cast<size_t>(la)] >> lb) & 1u) return false;
  if (ba && lb >= 0 && lb < 32 && ((ba->excludeLayers_ >> lb) & 1)) return false;
  if (bb && la >= 0 && la < 32 && ((bb->excludeLayers_ >> la) & 1)) return false;
  return !std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), PairKey(a, b));
}

void PhysicsWorld::FindPairs() {
  auto consider = [this](Collider* a, Collider* b) {
    if (!a->aabb_.Intersects(b->aabb_) || !ShouldTouch(a, b)) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    bool trigger = a->isTrigger() || b->isTrigger();
    Manifold best;
    bool touching = false;
    for (const Primitive& pa : a->prims_) {
      for (const Primitive& pb : b->prims_) {
        if (trigger) {
          if (::engine::detail::Overlap(pa, pb)) touching = true;
          continue;
        }
        Manifold m;
        if (Contact(pa, pb, m) && (!touching || m.depth > best.depth)) {
          best = m;
          touching = true;
        }
      }
      if (touching && trigger) break;
    }
    if (!touching) return;
    Pair& p = pairs_.emplace_back();
    p.key = PairKey(a, b);
    p.a = a;
    p.b = b;
    p.trigger = trigger;
    p.m = best;
    for (int i = 0; i < Manifold::kMaxPoints; ++i) {
      p.normalImpulse[i] = p.tangentImpulse[i] = 0;
      p.tangent[i] = Vector3::zero();
    }
    p.twistImpulse = 0;
  };
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& pi = proxies_[i];
    for (size_t j = i + 1; j < proxies_.size() && proxies_[j].lo <= pi.hi; ++j) consider(pi.collider, proxies_[j].collider);
    for (Collider* l : large_) consider(pi.collider, l);
  }
  for (size_t i = 0; i < large_.size(); ++i)
    for (size_t j = i + 1; j < large_.size(); ++j) consider(large_[i], large_[j]);
  std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::IntegrateVelocities(float dt) {
  for (Rigidbody* b : bodies_) {
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
    if (b->isKinematic_) {
      b->kinematicVelocity_ = b->hasMoveTarget_ ? (b->moveTarget_ - b->position_) / dt : Vector3::zero();
      b->force_ = b->torque_ = b->impulse_ = b->angularImpulse_ = Vector3::zero();
      continue;
    }
    Vector3 v = b->velocity_ + b->impulse_ / b->mass_ + b->force_ * (dt / b->mass_);
    if (b->useGravity_) v += gravity * dt;
    Vector3 w = b->angularVelocity_ + b->ApplyInverseInertia(b->angularImpulse_ + b->torque_ * dt);
    v = v * (1.0f / (1.0f + dt * b->linearDamping_));
    w = w * (1.0f / (1.0f + dt * b->angularDamping_));
    w = Vector3::ClampMagnitude(w, b->maxAngularVelocity_);
    b->velocity_ = Masked(v, b->constraints_, RigidbodyConstraints::FreezePositionX);
    b->angularVelocity_ = Masked(w, b->constraints_, RigidbodyConstraints::FreezeRotationX);
    b->force_ = b->torque_ = b->impulse_ = b->angularImpulse_ = Vector3::zero();
  }
}

void PhysicsWorld::Solve(float dt) {
  // The world inverse inertia and centre of mass stay fixed during the step's solve.
  for (Rigidbody* b : bodies_) {
    b->solverCom_ = b->worldCenterOfMass();
    Vector3 cols[3] = {b->ApplyInverseInertia(Vector3::right()), b->ApplyInverseInertia(Vector3::up()),
                       b->ApplyInverseInertia(Vector3::forward())};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) b->solverInvI_[r * 3 + c] = cols[c][r];
  }
  auto invI = [](const Rigidbody* b, const Vector3& v) {
    const float* m = b->solverInvI_;
    return Vector3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                   m[6] * v.x + m[7] * v.y + m[8] * v.z);
  };
  auto pointVelocity = [](const Rigidbody* b, const Vector3& p) {
    if (!b) return Vector3::zero();
    if (b->isKinematic_) return b->kinematicVelocity_;
    return b->velocity_ + Vector3::Cross(b->angularVelocity_, p - b->solverCom_);
  };
  auto apply = [&](Rigidbody* b, const Vector3& impulse, const Vector3& p) {
    if (!Dynamic(b)) return;
    b->velocity_ += Masked(impulse / b->mass_, b->constraints_, RigidbodyConstraints::FreezePositionX);
    Vector3 dw = invI(b, Vector3::Cross(p - b->solverCom_, impulse));
    b->angularVelocity_ += Masked(dw, b->constraints_, RigidbodyConstraints::FreezeRotationX);
  };
  auto effectiveMass = [&](const Rigidbody* b, const Vector3& r, const Vector3& n) {
    if (!Dynamic(b)) return 0.0f;
    Vector3 rn = Vector3::Cross(r, n);
    return 1.0f / b->mass_ + Vector3::Dot(n, Vector3::Cross(invI(b, rn), r));
  };
  for (Pair& p : pairs_) {
    if (p.trigger) continue;
    Rigidbody* A = p.a->body_;
    Rigidbody* B = p.b->body_;
    Vector3 c = p.m.points[0];
    p.relative = pointVelocity(B, c) - pointVelocity(A, c);
  }
  for (int it = 0; it < kIterations; ++it) {
    for (Pair& p : pairs_) {
      if (p.trigger) continue;
      Rigidbody* A = p.a->body_;
      Rigidbody* B = p.b->body_;
      const Vector3 n = p.m.normal;
      float bias = std::min(kMaxPushOut, kBaumgarte / dt * std::max(p.m.depth - kSlop, 0.0f));
      for (int k = 0; k < p.m.count; ++k) {
        Vector3 pt = p.m.points[k];
        Vector3 rA = A ? pt - A->solverCom_ : Vector3::zero();
        Vector3 rB = B ? pt - B->solverCom_ : Vector3::zero();
        Vector3 vrel = pointVelocity(A, pt) - pointVelocity(B, pt);
        float kn = effectiveMass(A, rA, n) + effectiveMass(B, rB, n);
        if (kn <= 0) continue;
        float vn = Vector3::Dot(vrel, n);
        float lambda = (bias - vn) / kn;
        float old = p.normalImpulse[k];
        p.normalImpulse[k] = std::max(old + lambda, 0.0f);
        Vector3 P = n * (p.normalImpulse[k] - old);
        apply(A, P, pt);
        apply(B, -P, pt);
      }
      // Friction acts at the middle of the contact patch, limited by the pair's whole normal impulse,
      // plus a twist friction so a resting box cannot spin in place.
      float total = 0;
      Vector3 mid;
      for (int k = 0; k < p.m.count; ++k) {
        total += p.normalImpulse[k];
        mid += p.m.points[k];
      }
      mid = mid / static_cast<float>(p.m.count);
      if (total <= 0) continue;
      Vector3 rA = A ? mid - A->solverCom_ : Vector3::zero();
      Vector3 rB = B ? mid - B->solverCom_ : Vector3::zero();
      Vector3 vrel = pointVelocity(A, mid) - pointVelocity(B, mid);
      Vector3 vt = vrel - n * Vector3::Dot(vrel, n);
      float speed = vt.magnitude();
      if (speed > 1e-7f) {
        Vector3 t = vt / speed;
        float kt = effectiveMass(A, rA, t) + effectiveMass(B, rB, t);
        if (kt > 0) {
          float limit = kFriction * total;
          Vector3 old = p.tangent[0] * p.tangentImpulse[0];
          Vector3 next = Vector3::ClampMagnitude(old - t * (speed / kt), limit);
          float len = next.magnitude();
          p.tangent[0] = len > 0 ? next / len : t;
          p.tangentImpulse[0] = len;
          Vector3 T = next - old;
          apply(A, T, mid);
          apply(B, -T, mid);
        }
      }
      float spread = 0;
      for (int k = 0; k < p.m.count; ++k) spread += (p.m.points[k] - mid).magnitude();
      spread /= static_cast<float>(p.m.count);
      Vector3 wA = Dynamic(A) ? A->angularVelocity_ : Vector3::zero();
      Vector3 wB = Dynamic(B) ? B->angularVelocity_ : Vector3::zero();
      float twist = Vector3::Dot(wA - wB, n);
      float kTwist = (Dynamic(A) ? Vector3::Dot(n, invI(A, n)) : 0.0f) +
                     (Dynamic(B) ? Vector3::Dot(n, invI(B, n)) : 0.0f);
      if (spread > 0 && kTwist > 0 && std::fabs(twist) > 0) {
        float limit = kFriction * total * spread;
        float old = p.twistImpulse;
        p.twistImpulse = std::clamp(old - twist / kTwist, -limit, limit);
        Vector3 L = n * (p.twistImpulse - old);
        if (Dynamic(A)) A->angularVelocity_ += Masked(invI(A, L), A->constraints_, RigidbodyConstraints::FreezeRotationX);
        if (Dynamic(B)) B->angularVelocity_ -= Masked(invI(B, L), B->constraints_, RigidbodyConstraints::FreezeRotationX);
      }
    }
  }
}
void PhysicsWorld::IntegratePositions(float dt) {
  for (Rigidbody* b : bodies_) {
    if (!b->gameObject() || !b->gameObject()->activeInHierarchy()) continue;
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
    if (c->body_) RefreshCollider(c);
  SortProxies();
  stepping_ = false;
  Dispatch();
}

void PhysicsWorld::Dispatch() {
  auto report = [](Pair& p, int phase) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return;
    if (p.trigger) {
      auto hook = [phase](MonoBehaviour* m, Collider* other) {
        if (phase == 0)
          m->OnTriggerEnter(other);
        else if (phase == 1)
          m->OnTriggerStay(other);
        else
          m->OnTriggerExit(other);
      };
      Deliver(a, [&](MonoBehaviour* m) { hook(m, b); });
      if (p.b) Deliver(b, [&](MonoBehaviour* m) { hook(m, a); });
      return;
    }
    // Side a, then side b with everything mirrored.
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      if (!p.a || !p.b) return;
      float sign = side == 0 ? 1.0f : -1.0f;
      Collision col;
      col.collider = other;
      col.rigidbody = other->attachedRigidbody();
      ContactPoint points[Manifold::kMaxPoints];
      int count = 0;
      Vector3 total;
      if (phase != 2) {
        col.relativeVelocity = p.relative * sign;
        for (int k = 0; k < p.m.count; ++k) {
          // The patch friction is shared evenly among the points.
          Vector3 imp = p.m.normal * p.normalImpulse[k] +
                        p.tangent[0] * (p.tangentImpulse[0] / static_cast<float>(p.m.count));
          imp = imp * sign;
          total += imp;
          points[count++] = {p.m.points[k], p.m.normal * sign, -p.m.depth, self, other, imp};
        }
      }
      col.impulse = total;
      col.SetContacts(points, count);
      Deliver(self, [&](MonoBehaviour* m) {
        if (phase == 0)
          m->OnCollisionEnter(col);
        else if (phase == 1)
          m->OnCollisionStay(col);
        else
          m->OnCollisionExit(col);
      });
    }
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < previous_.size()) {
    if (j >= previous_.size() || (i < pairs_.size() && pairs_[i].key < previous_[j].key)) {
      report(pairs_[i++], 0);
    } else if (i >= pairs_.size() || previous_[j].key < pairs_[i].key) {
      report(previous_[j++], 2);
    } else {
      report(pairs_[i++], 1);
      ++j;
    }
  }
  std::swap(pairs_, previous_);
  pairs_.clear();
}

bool PhysicsWorld::Passes(const Collider* c, const Filter& f) const {
  if (c->IsWheel() || !Live(c)) return false;
  int layer = c->gameObject()->layer();
  if (layer < 0 || layer > 31 || !((static_cast<unsigned>(f.layerMask) >> layer) & 1u)) return false;
  if (c->isTrigger() && !f.hitTriggers) return false;
  return !f.skipBody || c->body_ != f.skipBody;
}

template <class F>
void PhysicsWorld::Candidates(const Bounds& area, F&& visit) {
  if (dirty_ || unsorted_) SortProxies();
  float lo = area.min()[axis_], hi = area.max()[axis_];
  auto end = std::upper_bound(proxies_.begin(), proxies_.end(), hi, [](float v, const Proxy& p) { return v < p.lo; });
  for (auto it = end; it != proxies_.begin();) {
    --it;
    if (it->lo < lo - maxExtent_) break;
    if (it->hi >= lo && it->collider->aabb_.Intersects(area)) visit(it->collider);
  }
  for (Collider* c : large_)
    if (c->aabb_.Intersects(area)) visit(c);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& f,
                           RaycastHit& hit) {
  return RaycastAll(origin, dir, maxDistance, f, std::span<RaycastHit>(&hit, 1)) > 0;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& f,
                             std::span<RaycastHit> out) {
  return SphereCastAll(origin, 0, direction, maxDistance, f, out);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance,
                              const Filter& f, RaycastHit& hit) {
  return SphereCastAll(origin, radius, dir, maxDistance, f, std::span<RaycastHit>(&hit, 1)) > 0;
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                const Filter& f, std::span<RaycastHit> out) {
  Vector3 dir = direction.normalized();
  if (out.empty() || dir == Vector3::zero() || !(maxDistance >= 0)) return 0;
  maxDistance = std::min(maxDistance, kFarAway);
  int count = 0;
  Candidates(SegmentBounds(origin, origin + dir * maxDistance, radius), [&](Collider* c) {
    if (!Passes(c, f)) return;
    bool any = false;
    RayResult best;
    for (const Primitive& p : c->prims_) {
      RayResult r;
      bool hit = radius > 0 ? detail::SphereCast(p, origin, radius, dir, maxDistance, r)
                            : detail::Raycast(p, origin, dir, maxDistance, r);
      if (hit && (!any || r.distance < best.distance)) {
        best = r;
        any = true;
      }
    }
    if (!any) return;
    RaycastHit h{best.point, best.normal, best.distance, c};
    // Keep the nearest hits when the buffer is full; equal distances go by creation order.
    auto farther = [](const RaycastHit& x, const RaycastHit& y) {
      return x.distance < y.distance ||
             (x.distance == y.distance && x.collider->GetInstanceID() < y.collider->GetInstanceID());
    };
    if (count < static_cast<int>(out.size())) {
      out[static_cast<size_t>(count++)] = h;
    } else {
      auto worst = std::max_element(out.begin(), out.end(), farther);
      if (farther(h, *worst)) *worst = h;
    }
  });
  std::sort(out.begin(), out.begin() + count, [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance ||
           (x.distance == y.distance && x.collider->GetInstanceID() < y.collider->GetInstanceID());
  });
  return count;
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& half, const Quaternion& q,
                           const Vector3& direction, float maxDistance, const Filter& f, RaycastHit& hit) {
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance >= 0)) return false;
  maxDistance = std::min(maxDistance, kFarAway);
  Primitive box = Primitive::MakeBox(center, q, half);
  Bounds area = box.bounds;
  Bounds end = box.bounds;
  end.center += dir * maxDistance;
  area.Encapsulate(end);
  bool any = false;
  Candidates(area, [&](Collider* c) {
    if (!Passes(c, f)) return;
    for (const Primitive& p : c->prims_) {
      RayResult r;
      if (!detail::BoxCast(p, box, dir, maxDistance, r)) continue;
      if (!any || r.distance < hit.distance ||
          (r.distance == hit.distance && c->GetInstanceID() < hit.collider->GetInstanceID())) {
        hit = RaycastHit{r.point, r.normal, r.distance, c};
        any = true;
      }
    }
  });
  return any;
}

int PhysicsWorld::Overlap(const Primitive& shape, const Filter& f, std::span<Collider*> out) {
  int count = 0;
  Candidates(shape.bounds, [&](Collider* c) {
    if (count >= static_cast<int>(out.size()) || !Passes(c, f)) return;
    for (const Primitive& p : c->prims_)
      if (detail::Overlap(shape, p)) {
        out[static_cast<size_t>(count++)] = c;
        return;
      }
  });
  std::sort(out.begin(), out.begin() + count,
            [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
  return count;
}

}  // namespace engine::detail
