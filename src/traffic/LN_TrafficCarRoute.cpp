/*
 * Moves a traffic car along a straight route as a kinematic body, with its position computed from
 * the pool's clock, and lets it pass through player cars it runs up on. StartRoute sets the route
 * and places the car, and FollowRoute then moves it. Two trigger boxes report player colliders to
 * OnGhostZoneEnter and OnGhostZoneExit, which share the contacts list. The front box switches
 * collisions with a player off; the larger release box counts that player's colliders and switches
 * collisions back on when the last one leaves.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficGhostZone.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Vector3;

namespace {

int PlayerCarLayer() { return engine::LayerMask::NameToLayer("Kinemo_Vehicle"); }

// Keeps the divisions in EnsureGhostZones away from zero and drops the sign of a mirrored scale.
float SafeScale(float s) { return std::max(std::fabs(s), 0.0001f); }

}  // namespace

// Contacts from an earlier route are released first, or their ignored collisions would carry over.
// The route fields must be set before RoutePosition reads them.
void LN_TrafficCar::StartRoute(const Vector3& start, int32_t startMs, float metresPerSecond) {
  ReleaseGhosts();
  routeStart = start;
  routeStartMs = startMs;
  routeSpeed = metresPerSecond;
  simpleRoute = true;
  routeDirection = isOppositeDirection ? Vector3(0, 0, -1) : Vector3(0, 0, 1);
  Vector3 p = RoutePosition();
  engine::Quaternion rotation = engine::Quaternion::LookRotation(routeDirection, Vector3::up());
  if (engine::Rigidbody* body = rigid_.get()) {
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    body->SetIsKinematic(true);
    body->SetPosition(p);
    body->SetRotation(rotation);
  }
  transform()->SetPositionAndRotation(p, rotation);
  // Otherwise the next Update would take the jump to the route as speed and spin the wheels.
  prevPos = p;
  // The zones are built once and kept, so their active state is set again on each start to suit
  // the direction.
  EnsureGhostZones();
  // Oncoming cars never catch a player up from behind.
  for (auto* zone : {frontZone.get(), releaseZone.get()})
    if (zone) zone->gameObject()->SetActive(!isOppositeDirection);
}

// A route begun 3 s ago at 20 m/s puts the car 60 m from its start. Without a pool the car stays
// at the start.
Vector3 LN_TrafficCar::RoutePosition() {
  LN_TrafficPooling* pool = TrafficPooling();
  double s = pool ? pool->SecondsSince(routeStartMs) : 0;
  return routeStart + routeDirection * static_cast<float>(routeSpeed * s);
}

// Each position comes from the clock, not from the last step, so errors do not add up and a missed
// step is made good by the next.
void LN_TrafficCar::FollowRoute() {
  if (engine::Rigidbody* body = rigid_.get()) body->MovePosition(RoutePosition());
}

void LN_TrafficCar::EnsureGhostZones() {
  if (frontZone) return;
  engine::BoxCollider* body = bodyCollider.get();
  if (!body) return;
  engine::Bounds bounds = body->bounds();
  Vector3 e = bounds.extents;
  Vector3 scale = transform()->lossyScale();
  Vector3 s(SafeScale(scale.x), SafeScale(scale.y), SafeScale(scale.z));
  Vector3 c = transform()->InverseTransformPoint(bounds.center);
  // World lengths are divided by the scale because the box is a child of the car. At scale 1, with
  // the centre at 0, half length 2 and a check length of 10, the box is centred at 7 and spans 2
  // to 12, starting exactly at the nose.
  frontZone = CreateGhostZone("GhostFrontZone", true,
                              {c.x, c.y, c.z + e.z / s.z + FrontCheckLength / 2 / s.z},
                              {2 * e.x / s.x, 2 * e.y / s.y, FrontCheckLength / s.z});
  // The release box encloses the car and the front box with a margin around them, so a player who
  // leaves the front box while being passed still counts as inside.
  float back = c.z - e.z / s.z - GhostMargin / s.z;
  float ahead = c.z + e.z / s.z + FrontCheckLength / s.z + GhostMargin / s.z;
  releaseZone = CreateGhostZone("GhostReleaseZone", false, {c.x, c.y, (back + ahead) / 2},
                                {2 * (e.x / s.x + GhostMargin / s.x), 2 * (e.y / s.y + GhostMargin / s.y), ahead - back});
}

LN_TrafficGhostZone* LN_TrafficCar::CreateGhostZone(const char* name, bool isFront, const Vector3& center,
                                                     const Vector3& size) {
  auto* object = engine::GameObject::Create(name);
  // On the body's layer the box meets the same layers as the body does.
  object->SetLayer(bodyCollider ? bodyCollider->gameObject()->layer() : gameObject()->layer());
  object->transform()->SetParent(transform(), false);
  object->transform()->SetLocalPosition(Vector3::zero());
  object->transform()->SetLocalRotation(engine::Quaternion::identity());
  object->transform()->SetLocalScale(Vector3::one());
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(center);
  box->SetSize(size);
  auto* zone = object->AddComponent<LN_TrafficGhostZone>();
  zone->car = engine::Ref<LN_TrafficCar>(this);
  zone->isFrontZone = isFront;
  return zone;
}

// Called once per collider, and either box may report a player first, so whichever does creates
// the contact.
void LN_TrafficCar::OnGhostZoneEnter(LN_TrafficGhostZone* zone, engine::Collider* other) {
  if (!zone || !other) return;
  engine::Rigidbody* player = other->attachedRigidbody();
  if (!player || other->gameObject()->layer() != PlayerCarLayer()) return;
  int index = IndexOfContact(player);
  if (index < 0) {
    contacts.push_back({engine::Ref<engine::Rigidbody>(player), {}, 0, false});
    index = static_cast<int>(contacts.size()) - 1;
  }
  Contact& contact = contacts[static_cast<size_t>(index)];
  // Only the release box counts: a player with three colliders in it must produce three exits
  // before the contact ends.
  if (!zone->isFrontZone) {
    ++contact.insideCount;
  } else if (!contact.ghosted) {
    // Collected once per contact, so the same list can be used to restore the collisions later.
    for (auto* collider : player->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      contact.colliders.emplace_back(collider);
    SetIgnored(contact.colliders, true);
    contact.ghosted = true;
  }
}

// Exits from the front box are ignored. With two colliders inside, the first exit lowers the count
// to 1 and the second removes the contact.
void LN_TrafficCar::OnGhostZoneExit(LN_TrafficGhostZone* zone, engine::Collider* other) {
  if (!zone || zone->isFrontZone || !other) return;
  int index = IndexOfContact(other->attachedRigidbody());
  if (index < 0) return;
  Contact& contact = contacts[static_cast<size_t>(index)];
  if (contact.insideCount - 1 <= 0)
    RemoveContact(index);
  else
    --contact.insideCount;
}

int LN_TrafficCar::IndexOfContact(const engine::Rigidbody* body) const {
  // Without this, a null body would match a contact whose rigidbody has gone.
  if (!body) return -1;
  for (size_t i = 0; i < contacts.size(); ++i)
    if (contacts[i].rigidbody.get() == body) return static_cast<int>(i);
  return -1;
}

// Triggers are skipped, so the ghost boxes keep noticing a player whose collisions are off.
void LN_TrafficCar::SetIgnored(const std::vector<engine::Ref<engine::Collider>>& colliders, bool ignore) {
  for (const auto& own : ownColliders) {
    if (!IsLive(own.get()) || own->isTrigger()) continue;
    for (const auto& theirs : colliders)
      if (IsLive(theirs.get()) && !theirs->isTrigger()) engine::Physics::IgnoreCollision(own.get(), theirs.get(), ignore);
  }
}

void LN_TrafficCar::RemoveContact(int index) {
  if (index < 0 || index >= static_cast<int>(contacts.size())) return;
  Contact& contact = contacts[static_cast<size_t>(index)];
  // Must come before the erase, which throws away the collider list needed to restore the pairs.
  if (contact.ghosted && !contact.colliders.empty()) SetIgnored(contact.colliders, false);
  contacts.erase(contacts.begin() + index);
}

void LN_TrafficCar::ReleaseGhosts() {
  // Runs from the back so that erasing one contact does not shift those still to be visited.
  for (int i = static_cast<int>(contacts.size()) - 1; i >= 0; --i) RemoveContact(i);
}

bool LN_TrafficCar::IsLive(const engine::Collider* collider) {
  return collider && collider->enabled() && collider->gameObject()->activeInHierarchy();
}

// Forgets the contacts without restoring collisions; LN_TrafficPooling::Deactivate calls
// ReleaseGhosts beforehand for that.
void LN_TrafficCar::OnDisable() { contacts.clear(); }
