#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine::detail {
namespace {

constexpr int kIterations = 8;
constexpr float kSlop = 0.005f;
constexpr float kBaumgarte = 0.2f;
constexpr float kMaxPushOut = 3.0f;  // m/s
constexpr float kFriction = 0.6f;

// Bit for bit, signed zeros and NaNs included: a skipped solve must be one that would change nothing.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(const Vector3& a, const Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
bool SameBits(const Quaternion& a, const Quaternion& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// The stand-in's own parts never take hooks: telling them by their exact type spares a dynamic_cast for
// each of them on every contact. Any other type (or a type seen through another copy of its type
// information) takes the dynamic_cast.
MonoBehaviour* AsBehaviour(Component* c) {
  const std::type_info* t = &typeid(*c);
  if (t == &typeid(Transform) || t == &typeid(Rigidbody) || t == &typeid(BoxCollider) ||
      t == &typeid(SphereCollider) || t == &typeid(CapsuleCollider) || t == &typeid(MeshCollider) ||
      t == &typeid(WheelCollider))
    return nullptr;
  return dynamic_cast<MonoBehaviour*>(c);
}

// True when a contact hook would reach an awake behaviour. Asked only of a live collider, so its own
// object is active.
bool HasListener(Collider* self, Rigidbody* body) {
  GameObject* targets[2] = {self->gameObject(), body ? body->gameObject() : nullptr};
  if (targets[1] == targets[0]) targets[1] = nullptr;  // a collider on its body's own object
  for (GameObject* go : targets) {
    if (!go || (go != targets[0] && !go->activeInHierarchy())) continue;
    for (const auto& c : go->components())
      if (MonoBehaviour* mono = AsBehaviour(c.get()); mono && mono->IsAwake()) return true;
  }
  return false;
}

// Calls a contact hook on every awake behaviour of the collider's object and of its body's object.
template <class F>
void Deliver(Collider* self, Rigidbody* body, F&& call) {
  Ref<Collider> alive(self);
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (body && body->gameObject() != targets[0]) targets[1] = body->gameObject();
  for (GameObject* go : targets) {
    if (!go) continue;
    Ref<GameObject> goAlive(go);
    for (size_t i = 0; i < go->components().size(); ++i) {
      if (!alive || !goAlive) return;
      if (!go->activeInHierarchy()) break;  // a hook may deactivate its own object
      MonoBehaviour* mono = AsBehaviour(go->components()[i].get());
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
    if (!ShouldTouch(a, b)) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    bool trigger = a->isTrigger() || b->isTrigger();
    // Nothing on either side moved since the last step: the pair stands as it was, if it was.
    if (!Moving(a->body_) && !Moving(b->body_) && !a->moved_ && !b->moved_) {
      uint64_t key = PairKey(a, b);
      auto prev = std::lower_bound(previous_.begin(), previous_.end(), key,
                                   [](const Pair& x, uint64_t k) { return x.key < k; });
      if (prev == previous_.end() || prev->key != key) return;
      Pair& p = pairs_.emplace_back(*prev);
      p.A = a->body_;
      p.B = b->body_;
      p.resting = true;
      return;
    }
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
    if (!trigger) {
      // A fresh or changed contact wakes a sleeping side.
      if (a->body_ && a->body_->asleep_) a->body_->Wake();
      if (b->body_ && b->body_->asleep_) b->body_->Wake();
    }
    Pair& p = pairs_.emplace_back();
    p.key = PairKey(a, b);
    p.a = a;
    p.b = b;
    p.A = a->body_;
    p.B = b->body_;
    p.trigger = trigger;
    p.resting = false;
    p.m = best;
    for (float& impulse : p.normalImpulse) impulse = 0;
    p.tangent = Vector3::zero();
    p.tangentImpulse = 0;
    p.twistImpulse = 0;
  };
  broad_.ForEachPair(consider);
  for (Collider* c : colliders_) c->moved_ = false;
  // The sweep often hands the pairs over in key order already (traffic made front to back), and then
  // there is nothing to move.
  if (std::is_sorted(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; }))
    return;
  // Sorted through a small index, so each large pair record moves once.
  order_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) order_.push_back({pairs_[i].key, static_cast<uint32_t>(i)});
  std::sort(order_.begin(), order_.end());
  sorted_.resize(pairs_.size());
  for (size_t i = 0; i < order_.size(); ++i) sorted_[i] = std::move(pairs_[order_[i].second]);
  std::swap(pairs_, sorted_);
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

inline void PhysicsWorld::ApplyImpulse(Rigidbody* b, const Vector3& impulse, const Vector3& r) {
  if (!Dynamic(b)) return;
  b->velocity_ += Masked(impulse / b->mass_, b->constraints_, RigidbodyConstraints::FreezePositionX);
  Vector3 dw = InvI(b, Vector3::Cross(r, impulse));
  b->angularVelocity_ += Masked(dw, b->constraints_, RigidbodyConstraints::FreezeRotationX);
}

inline float PhysicsWorld::EffectiveMass(const Rigidbody* b, const Vector3& r, const Vector3& n) {
  if (!Dynamic(b)) return 0.0f;
  Vector3 rn = Vector3::Cross(r, n);
  return b->solverInvMass_ + Vector3::Dot(n, Vector3::Cross(InvI(b, rn), r));
}

void PhysicsWorld::PrepareSolverBodies() {
  for (Rigidbody* b : bodies_) {
    b->solverInvMass_ = 1.0f / b->mass_;
    if (b->isKinematic_) {
      b->solverCom_ = b->worldCenterOfMass();
      std::fill(std::begin(b->solverInvI_), std::end(b->solverInvI_), 0.0f);
      b->solverCached_ = false;
      continue;
    }
    if (b->solverCached_ && SameBits(b->rotation_, b->solverRotation_) &&
        SameBits(b->centerOfMass_, b->solverCenterOfMass_) && SameBits(b->inertiaTensor_, b->solverInertia_)) {
      b->solverCom_ = b->position_ + b->solverComOffset_;
      continue;
    }
    b->solverRotation_ = b->rotation_;
    b->solverCenterOfMass_ = b->centerOfMass_;
    b->solverInertia_ = b->inertiaTensor_;
    b->solverComOffset_ = b->rotation_ * b->centerOfMass_;
    b->solverCached_ = true;
    b->solverCom_ = b->position_ + b->solverComOffset_;
    // R diag(1/I) R^T, with R's columns the body's axes.
    Vector3 ax[3];
    RotationAxes(b->rotation_, ax);
    auto inv = [](float i) { return i > 1e-9f ? 1.0f / i : 0.0f; };
    const float d[3] = {inv(b->inertiaTensor_.x), inv(b->inertiaTensor_.y), inv(b->inertiaTensor_.z)};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        b->solverInvI_[r * 3 + c] = ax[0][r] * d[0] * ax[0][c] + ax[1][r] * d[1] * ax[1][c] + ax[2][r] * d[2] * ax[2][c];
  }
}

void PhysicsWorld::PreparePairs(float dt) {
  // Everything that stays fixed through the iterations is worked out once: the velocity each side
  // is read from, the points' lever arms, effective masses and velocity changes per unit of impulse.
  // Rows are overwritten field by field where they stand, which spares clearing each one; they
  // point into themselves (the still sides), so the list never grows once they are filled.
  if (rows_.size() < pairs_.size()) rows_.resize(pairs_.size());
  sharedRows_.reserve(rows_.size());
  rowCount_ = 0;
  for (Pair& p : pairs_) {
    if (p.trigger || p.resting) continue;
    Row& r = rows_[rowCount_++];
    r.pair = &p;
    r.A = p.A;
    r.B = p.B;
    r.count = p.m.count;
    r.normal = p.m.normal;
    Rigidbody* bodies[2] = {p.A, p.B};
    for (int s = 0; s < 2; ++s) {
      Rigidbody* b = bodies[s];
      r.dynamic[s] = Dynamic(b);
      r.fixedV[s] = b && b->isKinematic_ ? b->kinematicVelocity_ : Vector3::zero();
      r.fixedW[s] = Vector3::zero();
      r.v[s] = r.dynamic[s] ? &b->velocity_ : &r.fixedV[s];
      r.w[s] = r.dynamic[s] ? &b->angularVelocity_ : &r.fixedW[s];
      r.linear[s] = r.dynamic[s] ? Masked(p.m.normal / b->mass_, b->constraints_, RigidbodyConstraints::FreezePositionX)
                                 : Vector3::zero();
    }
    Rigidbody* A = p.A;
    Rigidbody* B = p.B;
    const Vector3 n = p.m.normal;
    p.relative = PointVelocity(B, p.m.points[0]) - PointVelocity(A, p.m.points[0]);
    r.bias = std::min(kMaxPushOut, kBaumgarte / dt * std::max(p.m.depth - kSlop, 0.0f));
    Vector3 mid;
    for (int k = 0; k < p.m.count; ++k) {
      Vector3 pt = p.m.points[k];
      Vector3 rA = A ? pt - A->solverCom_ : Vector3::zero();
      Vector3 rB = B ? pt - B->solverCom_ : Vector3::zero();
      // EffectiveMass's own terms, each worked out once for the mass and the velocity change.
      r.rAxn[k] = Vector3::Cross(rA, n);
      r.rBxn[k] = Vector3::Cross(rB, n);
      Vector3 turnA = r.dynamic[0] ? InvI(A, r.rAxn[k]) : Vector3::zero();
      Vector3 turnB = r.dynamic[1] ? InvI(B, r.rBxn[k]) : Vector3::zero();
      float kA = r.dynamic[0] ? A->solverInvMass_ + Vector3::Dot(n, Vector3::Cross(turnA, rA)) : 0.0f;
      float kB = r.dynamic[1] ? B->solverInvMass_ + Vector3::Dot(n, Vector3::Cross(turnB, rB)) : 0.0f;
      r.kn[k] = kA + kB;
      r.angularA[k] = r.dynamic[0] ? Masked(turnA, A->constraints_, RigidbodyConstraints::FreezeRotationX)
                                   : Vector3::zero();
      r.angularB[k] = r.dynamic[1] ? Masked(turnB, B->constraints_, RigidbodyConstraints::FreezeRotationX)
                                   : Vector3::zero();
      r.normalImpulse[k] = p.normalImpulse[k];
      mid += pt;
    }
    r.mid = mid / static_cast<float>(p.m.count);
    r.midA = A ? r.mid - A->solverCom_ : Vector3::zero();
    r.midB = B ? r.mid - B->solverCom_ : Vector3::zero();
    float spread = 0;
    for (int k = 0; k < p.m.count; ++k) spread += (p.m.points[k] - r.mid).magnitude();
    r.spread = spread / static_cast<float>(p.m.count);
    r.kTwist = (Dynamic(A) ? Vector3::Dot(n, InvI(A, n)) : 0.0f) + (Dynamic(B) ? Vector3::Dot(n, InvI(B, n)) : 0.0f);
    r.tangent = p.tangent;
    r.tangentImpulse = p.tangentImpulse;
    r.twistImpulse = p.twistImpulse;
    r.settled = false;
  }
}

void PhysicsWorld::Solve(float dt) {
  PrepareSolverBodies();
  PreparePairs(dt);
  // A row whose moving sides no other row moves shares nothing with the rest, so it can run all its
  // iterations on its own, and stop at the first that changes nothing: every later one would start
  // from the same state and change nothing again.
  for (const Row& r : Rows())
    for (int s = 0; s < 2; ++s)
      if (r.dynamic[s]) (s == 0 ? r.A : r.B)->solverRows_ = 0;
  for (const Row& r : Rows())
    for (int s = 0; s < 2; ++s)
      if (r.dynamic[s]) ++(s == 0 ? r.A : r.B)->solverRows_;
  sharedRows_.clear();
  for (size_t i = 0; i < rowCount_; ++i) {
    Row& r = rows_[i];
    if ((r.dynamic[0] && r.A->solverRows_ > 1) || (r.dynamic[1] && r.B->solverRows_ > 1)) {
      sharedRows_.push_back(static_cast<uint32_t>(i));
      continue;
    }
    for (int it = 0; it < kIterations; ++it)
      if (!SolveRow(r)) break;
  }
  for (int it = 0; it < kIterations; ++it) {
    for (uint32_t i : sharedRows_) {
      Row& r = rows_[i];
      if (r.settled && SameBits(*r.v[0], r.seen[0]) && SameBits(*r.w[0], r.seen[1]) &&
          SameBits(*r.v[1], r.seen[2]) && SameBits(*r.w[1], r.seen[3]))
        continue;
      r.settled = !SolveRow(r);
    }
  }
  for (const Row& r : Rows()) {
    Pair& p = *r.pair;
    for (int k = 0; k < r.count; ++k) p.normalImpulse[k] = r.normalImpulse[k];
    p.tangent = r.tangent;
    p.tangentImpulse = r.tangentImpulse;
    p.twistImpulse = r.twistImpulse;
  }
}

bool PhysicsWorld::SolveRow(Row& r) {
  r.seen[0] = *r.v[0];
  r.seen[1] = *r.w[0];
  r.seen[2] = *r.v[1];
  r.seen[3] = *r.w[1];
  float normal[Manifold::kMaxPoints];
  std::copy(r.normalImpulse, r.normalImpulse + r.count, normal);
  const Vector3 tangent = r.tangent;
  const float tangentImpulse = r.tangentImpulse, twistImpulse = r.twistImpulse;
  SolveNormal(r);
  // Friction acts at the middle of the contact patch, limited by the pair's whole normal impulse,
  // plus a twist friction so a resting box cannot spin in place.
  float total = 0;
  for (int k = 0; k < r.count; ++k) total += r.normalImpulse[k];
  if (total > 0) {
    SolveFriction(r, total);
    SolveTwist(r, total);
  }
  for (int k = 0; k < r.count; ++k)
    if (!SameBits(normal[k], r.normalImpulse[k])) return true;
  return !SameBits(tangent, r.tangent) || !SameBits(tangentImpulse, r.tangentImpulse) ||
         !SameBits(twistImpulse, r.twistImpulse) || !SameBits(*r.v[0], r.seen[0]) ||
         !SameBits(*r.w[0], r.seen[1]) || !SameBits(*r.v[1], r.seen[2]) || !SameBits(*r.w[1], r.seen[3]);
}

void PhysicsWorld::SolveNormal(Row& p) {
  const Vector3 n = p.normal;
  // Worked on in locals: the compiler cannot tell the velocities from the row's own fields.
  Vector3 vA = *p.v[0], wA = *p.w[0], vB = *p.v[1], wB = *p.w[1];
  for (int k = 0; k < p.count; ++k) {
    float kn = p.kn[k];
    if (kn <= 0) continue;
    // Closing speed along the normal: n.(vA + wA x rA) - n.(vB + wB x rB).
    float vn = Vector3::Dot(vA - vB, n) + Vector3::Dot(wA, p.rAxn[k]) - Vector3::Dot(wB, p.rBxn[k]);
    float lambda = (p.bias - vn) / kn;
    float old = p.normalImpulse[k];
    p.normalImpulse[k] = std::max(old + lambda, 0.0f);
    float applied = p.normalImpulse[k] - old;
    if (p.dynamic[0]) {
      vA += p.linear[0] * applied;
      wA += p.angularA[k] * applied;
    }
    if (p.dynamic[1]) {
      vB -= p.linear[1] * applied;
      wB -= p.angularB[k] * applied;
    }
  }
  if (p.dynamic[0]) {
    *p.v[0] = vA;
    *p.w[0] = wA;
  }
  if (p.dynamic[1]) {
    *p.v[1] = vB;
    *p.w[1] = wB;
  }
}

void PhysicsWorld::SolveFriction(Row& p, float total) {
  Rigidbody* A = p.A;
  Rigidbody* B = p.B;
  const Vector3 n = p.normal;
  Vector3 vrel = (*p.v[0] + Vector3::Cross(*p.w[0], p.midA)) - (*p.v[1] + Vector3::Cross(*p.w[1], p.midB));
  Vector3 vt = vrel - n * Vector3::Dot(vrel, n);
  float speed = vt.magnitude();
  if (!(speed > 1e-7f)) return;
  Vector3 t = vt / speed;
  float kt = EffectiveMass(A, p.midA, t) + EffectiveMass(B, p.midB, t);
  if (!(kt > 0)) return;
  float limit = kFriction * total;
  Vector3 old = p.tangent * p.tangentImpulse;
  Vector3 next = Vector3::ClampMagnitude(old - t * (speed / kt), limit);
  float len = next.magnitude();
  p.tangent = len > 0 ? next / len : t;
  p.tangentImpulse = len;
  Vector3 T = next - old;
  ApplyImpulse(A, T, p.midA);
  ApplyImpulse(B, -T, p.midB);
}

void PhysicsWorld::SolveTwist(Row& p, float total) {
  if (!(p.spread > 0 && p.kTwist > 0)) return;
  Rigidbody* A = p.A;
  Rigidbody* B = p.B;
  const Vector3 n = p.normal;
  float twist = Vector3::Dot(*p.w[0] - *p.w[1], n);
  if (!(std::fabs(twist) > 0)) return;
  float limit = kFriction * total * p.spread;
  float old = p.twistImpulse;
  p.twistImpulse = std::clamp(old - twist / p.kTwist, -limit, limit);
  Vector3 L = n * (p.twistImpulse - old);
  if (p.dynamic[0]) A->angularVelocity_ += Masked(InvI(A, L), A->constraints_, RigidbodyConstraints::FreezeRotationX);
  if (p.dynamic[1]) B->angularVelocity_ -= Masked(InvI(B, L), B->constraints_, RigidbodyConstraints::FreezeRotationX);
}

void PhysicsWorld::Dispatch() {
  // A pair whose collider was destroyed, disabled or deactivated (even by an earlier hook) reports nothing,
  // not even its exit.
  // Until a hook runs, every collider still there is as live as this step's sync found it.
  bool hooked = false;
  auto present = [&hooked](const Pair& p) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return false;
    return hooked ? Live(a) && Live(b) : a->live_ && b->live_;
  };
  // One collider often touches many (the road under every car): its answer holds until a hook runs.
  struct {
    Collider* self = nullptr;
    bool listens = false;
  } heardLast;
  auto listens = [&hooked, &heardLast](Collider* self) {
    if (hooked || self != heardLast.self) heardLast = {self, HasListener(self, self->body_)};
    return heardLast.listens;
  };
  auto report = [&present, &hooked, &listens](Pair& p, int phase) {
    if (!present(p)) return;
    if (phase == 1 && p.resting && !p.trigger) return;  // sleeping bodies hear no stay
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
      hooked = true;
      Deliver(a, a->body_, [&](MonoBehaviour* m) { hook(m, b); });
      if (present(p)) Deliver(b, b->body_, [&](MonoBehaviour* m) { hook(m, a); });
      return;
    }
    // Side a, then side b with everything mirrored. Only a hook can take a side away, so the pair is
    // looked at again only after one ran.
    bool heard = false;
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? a : b;
      Collider* other = side == 0 ? b : a;
      if (heard && !present(p)) return;
      if (!listens(self)) continue;  // spare building the record nobody reads
      float sign = side == 0 ? 1.0f : -1.0f;
      Collision col;
      col.collider = other;
      col.rigidbody = other->body_;
      ContactPoint points[Manifold::kMaxPoints];
      int count = 0;
      Vector3 total;
      if (phase != 2) {
        col.relativeVelocity = p.relative * sign;
        for (int k = 0; k < p.m.count; ++k) {
          // The patch friction is shared evenly among the points.
          Vector3 imp = p.m.normal * p.normalImpulse[k] +
                        p.tangent * (p.tangentImpulse / static_cast<float>(p.m.count));
          imp = imp * sign;
          total += imp;
          points[count++] = {p.m.points[k], p.m.normal * sign, -p.m.depth, self, other, imp};
        }
      }
      col.impulse = total;
      col.SetContacts(points, count);
      hooked = true;
      Deliver(self, self->body_, [&](MonoBehaviour* m) {
        if (phase == 0)
          m->OnCollisionEnter(col);
        else if (phase == 1)
          m->OnCollisionStay(col);
        else
          m->OnCollisionExit(col);
      });
      heard = true;
    }
  };
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < previous_.size()) {
    if (j >= previous_.size() || (i < pairs_.size() && pairs_[i].key < previous_[j].key)) {
      report(pairs_[i++], 0);
    } else if (i >= pairs_.size() || previous_[j].key < pairs_[i].key) {
      // What rested on a contact that went away must fall.
      for (Collider* c : {previous_[j].a.get(), previous_[j].b.get()})
        if (c && c->body_ && c->body_->asleep_) c->body_->Wake();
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
