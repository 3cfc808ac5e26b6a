#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class WheelCollider;
enum class QueryTriggerInteraction;
}  // namespace engine

namespace engine::detail {

/// The one physics scene: bodies, colliders, the broad phase, contacts and their hooks.
/// Internal to the physics stand-in; game code goes through Physics.
class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  /// Wheels register again from their own constructor, once their type is known.
  void AddWheel(WheelCollider* wheel);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  /// A collider's shape, flags or pose changed outside the step: refresh it for queries now.
  void Refresh(Collider* collider);
  /// A body's pose was written: move its transform and colliders now.
  void Refresh(Rigidbody* body);

  void SyncTransforms();
  void Simulate(float dt);

  struct Filter {
    int layerMask = -1;
    bool hitTriggers = true;
    const Rigidbody* skipBody = nullptr;
  };
  bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& f, RaycastHit& hit);
  int RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& f,
                 std::span<RaycastHit> out);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, const Filter& f,
                  RaycastHit& hit);
  int SphereCastAll(const Vector3& origin, float radius, const Vector3& dir, float maxDistance, const Filter& f,
                    std::span<RaycastHit> out);
  bool BoxCast(const Vector3& center, const Vector3& half, const Quaternion& q, const Vector3& dir,
               float maxDistance, const Filter& f, RaycastHit& hit);
  int Overlap(const Primitive& shape, const Filter& f, std::span<Collider*> out);

  std::array<uint32_t, 32> ignoreLayers{};  // bit j of row i: layers i and j never touch
  std::vector<uint64_t> ignoredPairs;       // sorted keys of collider pairs that never touch
  Vector3 gravity{0, -9.81f, 0};
  bool autoSimulation = true;
  bool queriesHitTriggers = true;

  static uint64_t PairKey(const Collider* a, const Collider* b);
  /// Enabled and on an active object.
  static bool Live(const Collider* c) {
    const GameObject* go = c->gameObject();
    return c->enabled() && go && go->activeInHierarchy();
  }
  /// Moved by the solver (not kinematic).
  static bool Dynamic(const Rigidbody* b) { return b && !b->isKinematic(); }
  /// Can push or be pushed this step: an awake dynamic body or a kinematic one on its way somewhere.
  static bool Moving(const Rigidbody* b) {
    if (!b) return false;
    if (b->isKinematic()) return b->hasMoveTarget_ || b->hasRotateTarget_ || b->kinematicVelocity_ != Vector3::zero();
    return !b->asleep_;
  }
  /// Zeroes the axes the constraint flags freeze, starting at the flag for x.
  static Vector3 Masked(Vector3 v, int constraints, int xFlag) {
    if (constraints & xFlag) v.x = 0;
    if (constraints & (xFlag << 1)) v.y = 0;
    if (constraints & (xFlag << 2)) v.z = 0;
    return v;
  }
  void Reset();

 private:
  struct Pair {
    // Every field is set where a pair is made: an empty constructor spares clearing the whole record
    // first, hundreds of times a step.
    Pair() {}
    uint64_t key;
    Ref<Collider> a, b;
    Rigidbody* A;  // the colliders' bodies for this step
    Rigidbody* B;
    bool trigger;
    bool resting;  // carried over unchanged: no side moved, so it is neither solved nor heard
    Manifold m;
    Vector3 relative;  // velocity of b relative to a at the contact, before solving
    float normalImpulse[Manifold::kMaxPoints];
    Vector3 tangent;  // the patch friction's direction and size
    float tangentImpulse;
    float twistImpulse;
  };
  /// A contact as the solver works on it, kept apart from the pair so the iterations run over compact
  /// records. Side velocities are read and written through v and w: a moving body's own, or the still
  /// fixedV/fixedW of a static or kinematic side.
  struct Row {
    Pair* pair;
    Rigidbody* A;
    Rigidbody* B;
    Vector3* v[2];
    Vector3* w[2];
    Vector3 fixedV[2], fixedW[2];
    bool dynamic[2];
    int count;
    Vector3 normal;
    Vector3 linear[2];  // velocity change per unit of normal impulse
    Vector3 rAxn[Manifold::kMaxPoints], rBxn[Manifold::kMaxPoints];
    Vector3 angularA[Manifold::kMaxPoints], angularB[Manifold::kMaxPoints];  // the same, angular, per point
    float kn[Manifold::kMaxPoints];
    Vector3 mid, midA, midB;
    float spread, kTwist, bias;
    float normalImpulse[Manifold::kMaxPoints];
    Vector3 tangent;
    float tangentImpulse;
    float twistImpulse;
    // The sides' velocities the last solve began from, and whether that solve changed nothing at all
    // (bit for bit). Solving is a function of the row and those velocities, so while they stay the
    // same the row is skipped: its answer would be the same nothing.
    bool settled;
    Vector3 seen[4];
  };
  struct BodyEntry {
    const GameObject* go;
    Rigidbody* body;
  };

  void EnsureHooked();
  Rigidbody* BodyOf(const GameObject* go);
  /// `findBody`: bodies came or went since the last refresh, so look for its body again.
  /// `liveKnown`: inside a step, where nothing can have changed the liveness the step's sync found.
  void RefreshCollider(Collider* c, bool findBody, bool liveKnown = false);
  /// RefreshCollider for a change that may move the collider against its body.
  void RefreshWithMass(Collider* c, bool findBody);
  /// Refreshes the collider only if its transform, liveness or body changed since the last
  /// refresh; true when it did. `findBody`: bodies came or went, so look for its body again.
  bool SyncCollider(Collider* c, bool findBody);
  /// Moves the collider's pieces and box by the offset, as a move of its transform alone does.
  static void Translate(Collider* c, const Vector3& offset);
  static constexpr int kMaxTranslations = 16;
  void UpdateBroadPhase();
  /// Restores the sweep order after single moves and tells the colliders their new slots.
  void SortBroadPhase();
  bool Passes(const Collider* c, const Filter& f) const;
  template <class F>
  void Candidates(const Bounds& area, F&& visit);
  bool ShouldTouch(const Collider* a, const Collider* b) const;
  void IntegrateVelocities(float dt);
  void IntegratePositions(float dt);
  void UpdateSleep(float dt);
  int Island(int i);
  void FindPairs();
  void Solve(float dt);
  void PrepareSolverBodies();
  void PreparePairs(float dt);
  /// Solves one row once; false when it changed nothing, bit for bit.
  static bool SolveRow(Row& r);
  static void SolveNormal(Row& p);
  static void SolveFriction(Row& p, float total);
  static void SolveTwist(Row& p, float total);
  static Vector3 InvI(const Rigidbody* b, const Vector3& v);
  static Vector3 PointVelocity(const Rigidbody* b, const Vector3& p);
  /// The impulse acts at lever arm r from the body's centre of mass.
  static void ApplyImpulse(Rigidbody* b, const Vector3& impulse, const Vector3& r);
  static float EffectiveMass(const Rigidbody* b, const Vector3& r, const Vector3& n);
  void UpdateMassProperties();
  void WriteBack(Rigidbody* body);
  void Dispatch();

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  BroadPhase<Collider> broad_;
  std::vector<BroadPhase<Collider>::Entry> entries_;
  std::vector<Pair> pairs_, previous_, sorted_;
  std::vector<std::pair<uint64_t, uint32_t>> order_;
  std::vector<Row> rows_;  // the first rowCount_ are this step's
  size_t rowCount_ = 0;
  std::span<Row> Rows() { return {rows_.data(), rowCount_}; }
  std::vector<uint32_t> sharedRows_;  // rows with a moving side that another row moves too
  std::vector<int> islands_;          // union-find parents, by body index
  std::vector<char> islandAwake_;     // an island root that must stay awake
  std::vector<BodyEntry> bodyIndex_;  // bodies by object, for finding a collider's body
  bool bodyIndexDirty_ = true;
  int hookId_ = 0;
  bool dirty_ = true;
  bool stepping_ = false;
};

}  // namespace engine::detail
