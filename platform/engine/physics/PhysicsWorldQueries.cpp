/*
 * Answers ray, sphere, box and overlap queries against the world's colliders. Each query bounds
 * the space it covers, has Candidates ready the broad phase and visit the colliders found there,
 * drops those that fail Passes, then tests the rest primitive by primitive. Ray calls end up in
 * SphereCastAll with a radius of zero. Casts settle equal distances by instance ID, not by
 * visiting order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

constexpr float kFarAway = 1e6f;

Bounds SegmentBounds(const Vector3& a, const Vector3& b, float pad) {
  Bounds area;
  Vector3 p(pad, pad, pad);
  area.SetMinMax(Vector3::Min(a, b) - p, Vector3::Max(a, b) + p);
  return area;
}


}  // namespace

bool PhysicsWorld::Passes(const Collider* c, const Filter& f) const {
  const GameObject* go = c->gameObject();
  if (!c->enabled() || !go) return false;
  int layer = go->layer();
  // Mask 8 lets layer 3 through, since 8 >> 3 leaves bit 0 set, but not layer 2, where 8 >> 2 is
  // 2.
  if (layer < 0 || layer > 31 || !((static_cast<unsigned>(f.layerMask) >> layer) & 1u)) return false;
  if (c->isTrigger() && !f.hitTriggers) return false;
  // Without the null test, a query with no skipBody would drop every collider that has no body.
  if (f.skipBody && c->body_ == f.skipBody) return false;
  // The walk up the hierarchy last: the flags above turn most colliders away sooner.
  return !c->IsWheel() && go->activeInHierarchy();
}

template <class F>
void PhysicsWorld::Candidates(const Bounds& area, F&& visit) {
  if (dirty_)
    UpdateBroadPhase();
  else
    SortBroadPhase();
  broad_.Query(area, visit);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const Filter& f,
                           RaycastHit& hit) {
  // A one-slot buffer keeps just the nearest hit; hit stays as it was when nothing is struck.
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
  // The negated comparison refuses a NaN distance as well as a negative one.
  if (out.empty() || dir == Vector3::zero() || !(maxDistance >= 0)) return 0;
  // An infinite distance times a zero direction component would be NaN and spoil the bounds, hence
  // the cap.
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
      // True when x comes before y, nearest first, so max_element finds the farthest hit kept.
      return x.distance < y.distance ||
             (x.distance == y.distance && x.collider->GetInstanceID() < y.collider->GetInstanceID());
    };
    if (count < static_cast<int>(out.size())) {
      out[static_cast<size_t>(count++)] = h;
    } else {
      // With two slots holding distances 5 and 3, a hit at 4 replaces the 5 and a hit at 6 is
      // dropped.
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
  // The box slides without turning, so the bounds of its start and end poses together enclose the
  // whole sweep.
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
      // The any flag comes first so that whatever the caller left in hit is never compared.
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
    // Once out is full, later colliders are ignored, so the visiting order decides which ones are
    // kept; the sort by ID comes after.
    if (count >= static_cast<int>(out.size()) || !Passes(c, f)) return;
    for (const Primitive& p : c->prims_)
      if (detail::Overlap(shape, p)) {
        // Returning at the first overlapping primitive lists a collider once, however many of its
        // primitives touch the shape.
        out[static_cast<size_t>(count++)] = c;
        return;
      }
  });
  std::sort(out.begin(), out.begin() + count,
            [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
  return count;
}

}  // namespace engine::detail
