#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

constexpr int kIterations = 8;
constexpr float kSlop = 0.005f;
constexpr float kBaumgarte = 0.2f;
constexpr float kMaxPushOut = 3.0f;  // m/s
constexpr float kFriction = 0.6f;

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
      if (!go->activeInHierarchy()) break;  // a hook may deactivate its own object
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

// Solver views of a body: fixed world centre of mass and inverse inertia for the whole solve.
inline Vector3 PhysicsWorld::InvI(const Rigidbody* b, const Vector3& v) {
  const float* m = b->solverInvI_;
  return Vector3(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                 m[6] * v.x + m[7] * v.y + m[8] * v.z);
}

inline Vector3 PhysicsWorld::PointVelocity(const Rigidbody* b, const Vector3& p) {
  if (!b) return Vector3::zero();
  if (b->isKinematic_) return b->kinematicVelocity_;
  return b->velocity_ + Vector3::Cross(b->angularVelocity_, p - b->solverCom_);
}

inline void PhysicsWorld::ApplyImpulse(Rigidbody* b, const Vector3& impulse, const Vector3& p) {
  if (!Dynamic(b)) return;
  b->velocity_ += Masked(impulse / b->mass_, b->constraints_, RigidbodyConstraints::FreezePositionX);
  Vector3 dw = InvI(b, Vector3::Cross(p - b->solverCom_, impulse));
  b->angularVelocity_ += Masked(dw, b->constraints_, RigidbodyConstraints::FreezeRotationX);
}

inline float PhysicsWorld::EffectiveMass(const Rigidbody* b, const Vector3& r, const Vector3& n) {
  if (!Dynamic(b)) return 0.0f;
  Vector3 rn = Vector3::Cross(r, n);
  return 1.0f / b->mass_ + Vector3::Dot(n, Vector3::Cross(InvI(b, rn), r));
}

void PhysicsWorld::PrepareSolverBodies() {
  for (Rigidbody* b : bodies_) {
    b->solverCom_ = b->worldCenterOfMass();
    Vector3 cols[3] = {b->ApplyInverseInertia(Vector3::right()), b->ApplyInverseInertia(Vector3::up()),
                       b->ApplyInverseInertia(Vector3::forward())};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) b->solverInvI_[r * 3 + c] = cols[c][r];
  }
}

void PhysicsWorld::Solve(float dt) {
  PrepareSolverBodies();
  for (Pair& p : pairs_) {
    if (p.trigger) continue;
    Vector3 c = p.m.points[0];
    p.relative = PointVelocity(p.b->body_, c) - PointVelocity(p.a->body_, c);
  }
  for (int it = 0; it < kIterations; ++it) {
    for (Pair& p : pairs_) {
      if (p.trigger) continue;
      SolveNormal(p, dt);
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
      SolveFriction(p, mid, total);
      SolveTwist(p, mid, total);
    }
  }
}

void PhysicsWorld::SolveNormal(Pair& p, float dt) {
  Rigidbody* A = p.a->body_;
  Rigidbody* B = p.b->body_;
  const Vector3 n = p.m.normal;
  float bias = std::min(kMaxPushOut, kBaumgarte / dt * std::max(p.m.depth - kSlop, 0.0f));
  for (int k = 0; k < p.m.count; ++k) {
    Vector3 pt = p.m.points[k];
    Vector3 rA = A ? pt - A->solverCom_ : Vector3::zero();
    Vector3 rB = B ? pt - B->solverCom_ : Vector3::zero();
    Vector3 vrel = PointVelocity(A, pt) - PointVelocity(B, pt);
    float kn = EffectiveMass(A, rA, n) + EffectiveMass(B, rB, n);
    if (kn <= 0) continue;
    float vn = Vector3::Dot(vrel, n);
    float lambda = (bias - vn) / kn;
    float old = p.normalImpulse[k];
    p.normalImpulse[k] = std::max(old + lambda, 0.0f);
    Vector3 P = n * (p.normalImpulse[k] - old);
    ApplyImpulse(A, P, pt);
    ApplyImpulse(B, -P, pt);
  }
}

void PhysicsWorld::SolveFriction(Pair& p, const Vector3& mid, float total) {
  Rigidbody* A = p.a->body_;
  Rigidbody* B = p.b->body_;
  const Vector3 n = p.m.normal;
  Vector3 rA = A ? mid - A->solverCom_ : Vector3::zero();
  Vector3 rB = B ? mid - B->solverCom_ : Vector3::zero();
  Vector3 vrel = PointVelocity(A, mid) - PointVelocity(B, mid);
  Vector3 vt = vrel - n * Vector3::Dot(vrel, n);
  float speed = vt.magnitude();
  if (!(speed > 1e-7f)) return;
  Vector3 t = vt / speed;
  float kt = EffectiveMass(A, rA, t) + EffectiveMass(B, rB, t);
  if (!(kt > 0)) return;
  float limit = kFriction * total;
  Vector3 old = p.tangent[0] * p.tangentImpulse[0];
  Vector3 next = Vector3::ClampMagnitude(old - t * (speed / kt), limit);
  float len = next.magnitude();
  p.tangent[0] = len > 0 ? next / len : t;
  p.tangentImpulse[0] = len;
  Vector3 T = next - old;
  ApplyImpulse(A, T, mid);
  ApplyImpulse(B, -T, mid);
}

void PhysicsWorld::SolveTwist(Pair& p, const Vector3& mid, float total) {
  Rigidbody* A = p.a->body_;
  Rigidbody* B = p.b->body_;
  const Vector3 n = p.m.normal;
  float spread = 0;
  for (int k = 0; k < p.m.count; ++k) spread += (p.m.points[k] - mid).magnitude();
  spread /= static_cast<float>(p.m.count);
  Vector3 wA = Dynamic(A) ? A->angularVelocity_ : Vector3::zero();
  Vector3 wB = Dynamic(B) ? B->angularVelocity_ : Vector3::zero();
  float twist = Vector3::Dot(wA - wB, n);
  float kTwist = (Dynamic(A) ? Vector3::Dot(n, InvI(A, n)) : 0.0f) + (Dynamic(B) ? Vector3::Dot(n, InvI(B, n)) : 0.0f);
  if (!(spread > 0 && kTwist > 0 && std::fabs(twist) > 0)) return;
  float limit = kFriction * total * spread;
  float old = p.twistImpulse;
  p.twistImpulse = std::clamp(old - twist / kTwist, -limit, limit);
  Vector3 L = n * (p.twistImpulse - old);
  if (Dynamic(A)) A->angularVelocity_ += Masked(InvI(A, L), A->constraints_, RigidbodyConstraints::FreezeRotationX);
  if (Dynamic(B)) B->angularVelocity_ -= Masked(InvI(B, L), B->constraints_, RigidbodyConstraints::FreezeRotationX);
}
void PhysicsWorld::Dispatch() {
  // A pair whose collider was destroyed, disabled or deactivated (even by an earlier hook) reports nothing,
  // not even its exit.
  auto present = [](const Pair& p) { return p.a && p.b && Live(p.a.get()) && Live(p.b.get()); };
  auto report = [&present](Pair& p, int phase) {
    if (!present(p)) return;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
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
      if (present(p)) Deliver(b, [&](MonoBehaviour* m) { hook(m, a); });
      return;
    }
    // Side a, then side b with everything mirrored.
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      if (!present(p)) return;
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

}  // namespace engine::detail
