/*
 * Keeps the collisions between tracked cars in step with the id lists that players publish as a
 * room property. Spawns and property changes lead to ApplyAll, which compares what each pair of
 * cars should do with what `ignored` records. A pair that should collide again stays in `ignored`
 * and also waits in `separating` until Update finds the two cars apart. In the other direction,
 * block list and room events only set `publishPending`, and Update later lets Publish write the
 * local player's list.
 */
#include "sync/LN_BlockedCollisions.h"

#include <algorithm>

#include "community/BlockList.h"
#include "community/PlayerId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Reset.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEvents.h"

namespace net = engine::net;
using engine::vehicle::VehicleController;

LN_BlockedCollisions* LN_BlockedCollisions::instance = nullptr;

namespace {

const bool reset = engine::OnReset([] { LN_BlockedCollisions::instance = nullptr; });

// The union of the world bounds of the car's solid, enabled, active colliders; none without any.
std::optional<engine::Bounds> BoundsOf(const LN_BlockedCollisions::Car& car) {
  // Starting without a value matters: a default box would pull the union towards its own position.
  std::optional<engine::Bounds> bounds;
  for (const auto& ref : car.colliders) {
    const engine::Collider* c = ref.get();
    if (!c || !c->enabled() || c->isTrigger() || !c->gameObject()->activeInHierarchy()) continue;
    if (bounds) {
      bounds->Encapsulate(c->bounds());
    } else {
      bounds = c->bounds();
    }
  }
  return bounds;
}

}  // namespace

void LN_BlockedCollisions::Create() {
  if (instance) return;
  auto* object = engine::GameObject::Create("LN_BlockedCollisions");
  engine::Object::DontDestroyOnLoad(object);
  instance = object->AddComponent<LN_BlockedCollisions>();
}

void LN_BlockedCollisions::Awake() {
  if (!instance) instance = this;
}

void LN_BlockedCollisions::OnDestroy() {
  // A second component that goes away must not clear the pointer to the one in use.
  if (instance == this) instance = nullptr;
}

void LN_BlockedCollisions::OnEnable() {
  NetworkCallbacksBehaviour::OnEnable();
  engine::vehicle::VehicleEvents::OnVehicleSpawned.Add(this, &LN_BlockedCollisions::OnCarSpawned);
  engine::vehicle::VehicleEvents::OnVehicleDestroyed.Add(this, &LN_BlockedCollisions::OnCarDestroyed);
  Moderation::BlockList::Changed.Add(this, &LN_BlockedCollisions::RequestPublish);
  // Cars that spawned before the handlers were added raise no event here, so they are searched
  // for. After a disable and enable, Track skips those already in the list.
  for (VehicleController* car : engine::FindObjectsOfType<VehicleController>()) Track(car);
  ApplyAll();
}

void LN_BlockedCollisions::OnDisable() {
  NetworkCallbacksBehaviour::OnDisable();
  engine::vehicle::VehicleEvents::OnVehicleSpawned.Remove(this, &LN_BlockedCollisions::OnCarSpawned);
  engine::vehicle::VehicleEvents::OnVehicleDestroyed.Remove(this, &LN_BlockedCollisions::OnCarDestroyed);
  Moderation::BlockList::Changed.Remove(this, &LN_BlockedCollisions::RequestPublish);
}

void LN_BlockedCollisions::Track(VehicleController* controller) {
  if (!controller) return;
  if (std::any_of(cars.begin(), cars.end(), [controller](const Car& c) { return c.controller.get() == controller; }))
    return;
  auto* view = controller->GetComponent<net::NetworkView>();
  if (!view) return;
  Car car;
  // Serials are not reused, so a pair stays valid as a key while `cars` grows, shrinks or moves
  // its elements.
  car.serial = nextSerial++;
  car.controller = engine::Ref<VehicleController>(controller);
  car.view = engine::Ref<net::NetworkView>(view);
  for (engine::Collider* c : controller->GetComponentsInChildren<engine::Collider>(true))
    car.colliders.emplace_back(c);
  cars.push_back(std::move(car));
}

void LN_BlockedCollisions::OnCarSpawned(VehicleController* car) {
  Track(car);
  ApplyAll();
}

void LN_BlockedCollisions::OnCarDestroyed(VehicleController* car) {
  for (int i = static_cast<int>(cars.size()) - 1; i >= 0; --i) {
    const Car& tracked = cars[static_cast<std::size_t>(i)];
    // Entries whose controller is already gone are removed along with the given car, so the loop
    // does not stop at the first match. It runs backwards because erasing an entry shifts those
    // behind it.
    if (tracked.controller.get() != car && tracked.controller) continue;
    int serial = tracked.serial;
    // A removed car's collisions are not restored: its colliders are going.
    for (auto it = ignored.begin(); it != ignored.end();)
      it = (it->first == serial || it->second == serial) ? ignored.erase(it) : std::next(it);
    std::erase_if(separating, [serial](const Pair& p) { return p.first == serial || p.second == serial; });
    cars.erase(cars.begin() + i);
  }
}

void LN_BlockedCollisions::OnPlayerPropertiesUpdate(const std::shared_ptr<net::RoomPlayer>& player,
                                                    const net::NetworkPropertyTable& changed) {
  bool noHit = changed.Contains(NoHitProperty), pid = changed.Contains(Moderation::PlayerId::PropertyKey);
  if (noHit || pid) ApplyAll();
  // Publish can only list players whose id is known, so a remote id that arrives late calls for
  // another pass.
  if (pid && player && !player->IsLocal()) publishPending = true;
}

bool LN_BlockedCollisions::Blocks(const net::RoomPlayer* blocker, const net::RoomPlayer* other) {
  if (!blocker) return false;
  const auto* ids = blocker->CustomProperties().GetStringArray(NoHitProperty);
  // A list longer than MaxIds is ignored as a whole, not cut to length, which also bounds the
  // search below.
  if (!ids || static_cast<int>(ids->size()) > MaxIds) return false;
  auto id = Moderation::PlayerId::Of(other);
  return id && std::find(ids->begin(), ids->end(), *id) != ids->end();
}

bool LN_BlockedCollisions::ShouldPassThrough(const Car& a, const Car& b) const {
  if (!a.view || !b.view) return false;
  auto ownerA = a.view->Owner(), ownerB = b.view->Owner();
  // Cars of one owner keep colliding, and so do cars whose owner is not known.
  if (!ownerA || !ownerB || ownerA->ActorNumber() == ownerB->ActorNumber()) return false;
  // One side's block is enough, and the order of the cars does not change the answer.
  return Blocks(ownerA.get(), ownerB.get()) || Blocks(ownerB.get(), ownerA.get());
}

void LN_BlockedCollisions::SetIgnored(const Car& a, const Car& b, bool ignore) {
  for (const auto& ca : a.colliders) {
    if (!ca) continue;
    for (const auto& cb : b.colliders)
      if (cb) engine::Physics::IgnoreCollision(ca.get(), cb.get(), ignore);
  }
}

const LN_BlockedCollisions::Car* LN_BlockedCollisions::Find(int serial) const {
  for (const Car& c : cars)
    if (c.serial == serial) return &c;
  return nullptr;
}

// Idempotent: a pair already in the right state is left alone, so any event may call this. Serials
// 0, 1 and 2 give the pairs (0,1), (0,2) and (1,2), each with the lower serial first as the
// lookups need.
void LN_BlockedCollisions::ApplyAll() {
  std::vector<const Car*> ordered;
  for (const Car& c : cars) ordered.push_back(&c);
  std::sort(ordered.begin(), ordered.end(), [](const Car* a, const Car* b) { return a->serial < b->serial; });
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    for (std::size_t j = i + 1; j < ordered.size(); ++j) {
      const Car& a = *ordered[i];
      const Car& b = *ordered[j];
      Pair pair{a.serial, b.serial};
      bool pass = ShouldPassThrough(a, b);
      bool listed = ignored.count(pair) != 0;
      auto inSeparating = std::find(separating.begin(), separating.end(), pair);
      if (pass && !listed) {
        SetIgnored(a, b, true);
        ignored.insert(pair);
      } else if (pass) {
        // The pair was waiting to collide again but should pass through after all. Its collisions
        // are still ignored, so leaving the queue is enough.
        if (inSeparating != separating.end()) separating.erase(inSeparating);
      } else if (listed && inSeparating == separating.end()) {
        // Restoring collisions at once could leave two solid cars inside each other, so Update
        // does it after they part.
        separating.push_back(pair);
      }
    }
  }
}

bool LN_BlockedCollisions::Overlap(const Car& a, const Car& b) {
  auto ba = BoundsOf(a), bb = BoundsOf(b);
  if (!ba || !bb) return false;
  // Only the first box grows. With the margin of 0.3, a box ending at x = 2.0 still overlaps one
  // starting at 2.2, but not one starting at 2.4.
  engine::Vector3 minA = ba->min() - engine::Vector3::one() * SeparationMargin;
  engine::Vector3 maxA = ba->max() + engine::Vector3::one() * SeparationMargin;
  engine::Vector3 minB = bb->min(), maxB = bb->max();
  return minA.x <= maxB.x && maxA.x >= minB.x && minA.y <= maxB.y && maxA.y >= minB.y && minA.z <= maxB.z &&
         maxA.z >= minB.z;
}

void LN_BlockedCollisions::Update() {
  float now = engine::Time::realtimeSinceStartup();
  // Requests made within the interval merge into one: after a publish at 10 s, changes at 11 s and
  // 12 s go out together at 13 s. Outside a room the request stays pending.
  if (publishPending && now >= nextPublishAt && net::NetworkClient::InRoom()) {
    publishPending = false;
    nextPublishAt = now + PublishInterval;
    Publish();
  }
  if (!separating.empty() && now >= nextSeparationCheckAt) {
    nextSeparationCheckAt = now + SeparationCheckInterval;
    for (int i = static_cast<int>(separating.size()) - 1; i >= 0; --i) {
      Pair pair = separating[static_cast<std::size_t>(i)];
      const Car* a = Find(pair.first);
      const Car* b = Find(pair.second);
      // Cars without usable bounds count as apart, so their pair is restored here. A pair with a
      // car that cannot be found is kept.
      if (!a || !b || Overlap(*a, *b)) continue;
      SetIgnored(*a, *b, false);
      // Both records go together; an entry left in `ignored` would keep ApplyAll from ignoring the
      // pair again later.
      ignored.erase(pair);
      separating.erase(separating.begin() + i);
    }
  }
}

void LN_BlockedCollisions::Publish() {
  publishIds.clear();
  for (const auto& player : net::NetworkClient::PlayerListOthers()) {
    auto id = Moderation::PlayerId::Of(player.get());
    if (!id || !Moderation::BlockList::IsBlocked(*id)) continue;
    if (std::find(publishIds.begin(), publishIds.end(), *id) != publishIds.end()) continue;
    // Ids beyond the limit are left out, because Blocks would reject a longer list entirely.
    if (static_cast<int>(publishIds.size()) >= MaxIds) continue;
    publishIds.push_back(*id);
  }
  auto local = net::NetworkClient::LocalPlayer();
  const auto* current = local->CustomProperties().GetStringArray(NoHitProperty);
  // Since `publishIds` has no duplicates, equal size and membership are compared without regard to
  // order. This avoids a property update when only the player order changed. A missing property is
  // still set, even to an empty list.
  if (current && current->size() == publishIds.size() &&
      std::all_of(current->begin(), current->end(), [this](const std::string& id) {
        return std::find(publishIds.begin(), publishIds.end(), id) != publishIds.end();
      }))
    return;
  local->SetCustomProperties({{NoHitProperty, publishIds}});
}
