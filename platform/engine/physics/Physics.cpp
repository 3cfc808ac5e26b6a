/*
 * Forwards the static physics calls to the one PhysicsWorld, so settings, queries and ignore
 * tables all act on the same shared state. A query packs its layer mask and trigger choice into a
 * Filter and hands it on with the shape, and results land in the caller's storage. The ignore
 * tables are edited here in place: the pair list has to stay sorted for its binary searches, and
 * the layer table symmetric.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }

// UseGlobal reads the world's flag at the moment of the query, so a changed setting counts from
// the next call. Ignore matches neither test and yields false.
detail::PhysicsWorld::Filter MakeFilter(int mask, QueryTriggerInteraction q) {
  detail::PhysicsWorld::Filter f;
  f.layerMask = mask;
  f.hitTriggers = q == QueryTriggerInteraction::Collide ||
                  (q == QueryTriggerInteraction::UseGlobal && W().queriesHitTriggers);
  return f;
}

// Guards both the index into the 32 rows and the shift of a 32-bit row, which is undefined for
// negative counts or counts from 32 up.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

Vector3 Physics::gravity() { return W().gravity; }
// Read when velocities are next integrated. Sleeping bodies are skipped there, and this write does
// not wake them.
void Physics::SetGravity(const Vector3& g) { W().gravity = g; }
bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics::autoSimulation() { return W().autoSimulation; }
// The player loop's callback stays registered and tests this flag on each call, so it can be
// switched at will.
void Physics::SetAutoSimulation(bool on) { W().autoSimulation = on; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  return W().Raycast(origin, direction, maxDistance, MakeFilter(layerMask, q), hit);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return W().RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, q), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // A negative radius is cast as zero, so -0.5 acts like a ray's thickness.
  return W().SphereCast(origin, std::max(radius, 0.0f), direction, maxDistance, MakeFilter(layerMask, q), hit);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction q) {
  return W().SphereCastAll(origin, std::max(radius, 0.0f), direction, maxDistance, MakeFilter(layerMask, q),
                           results);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  // The world takes orientation before direction, the reverse of this signature.
  return W().BoxCast(center, halfExtents, orientation, direction, maxDistance, MakeFilter(layerMask, q), hit);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
  return W().Overlap(detail::Primitive::MakeBox(center, orientation, halfExtents), MakeFilter(layerMask, q),
                     results);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction q) {
  return W().Overlap(detail::Primitive::MakeSphere(position, radius), MakeFilter(layerMask, q), results);
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, QueryTriggerInteraction q) {
  // One slot is enough, as only a count above zero matters.
  Collider* one[1];
  return OverlapBoxNonAlloc(center, halfExtents, one, orientation, layerMask, q) > 0;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction q) {
  Collider* one[1];
  return OverlapSphereNonAlloc(position, radius, one, layerMask, q) > 0;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // PairKey reads both instance ids, so null has to be turned away first.
  if (!a || !b || a == b) return;
  auto& keys = W().ignoredPairs;
  // The key puts the smaller id in the high half: ids 7 and 3 give (3 << 32) | 7 in either
  // argument order.
  uint64_t key = detail::PhysicsWorld::PairKey(a, b);
  // Finds the key or the place where it belongs, so inserting there keeps the order and a repeated
  // call changes nothing.
  auto it = std::lower_bound(keys.begin(), keys.end(), key);
  bool present = it != keys.end() && *it == key;
  if (ignore && !present)
    keys.insert(it, key);
  else if (!ignore && present)
    keys.erase(it);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  if (!a || !b) return false;
  auto& keys = W().ignoredPairs;
  return std::binary_search(keys.begin(), keys.end(), detail::PhysicsWorld::PairKey(a, b));
}

// Also drops when a collider is removed from the world, since its pairs go with it.
int Physics::ignoredCollisionCount() { return static_cast<int>(W().ignoredPairs.size()); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
  auto& rows = W().ignoreLayers;
  // Writes both halves of the table: layers 3 and 8 use bit 8 of row 3 and bit 3 of row 8.
  auto set = [&](int r, int c) {
    if (ignore)
      rows[static_cast<size_t>(r)] |= 1u << c;
    else
      rows[static_cast<size_t>(r)] &= ~(1u << c);
  };
  set(layer1, layer2);
  set(layer2, layer1);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return (W().ignoreLayers[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

// Each step begins with this itself.
void Physics::SyncTransforms() { W().SyncTransforms(); }

// Steps whatever autoSimulation says; a zero, negative or NaN step, or a call from inside a
// running step, does nothing.
void Physics::Simulate(float step) { W().Simulate(step); }

}  // namespace engine
