/*
 * Fills the road with traffic cars and keeps them around the players by recycling those that get
 * too far away. StartUp reads the settings, picks offline or online running and leads to
 * CreateTraffic, or on a client that is not the master to a request for the master's traffic.
 * CreateTraffic builds a weighted bag of templates, makes the cars and places them. During the
 * race AnimateTraffic returns distant cars to a pool kept per template and places replacements
 * drawn from the bag. Both placements go through FindTrafficPos and SettleOnLane, which rely on
 * the car's collider being moved to the spot under test.
 */
#include "traffic/LN_TrafficPooling.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/data/EncryptedPrefs.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomPlayer.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "online/LN_NetplayObserver.h"
#include "race/LN_GamePlayHandler.h"
#include "traffic/LN_BoundsExtension.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/RandomExtensions.h"
#include "traffic/TrafficModelLoad.h"
#include "traffic/TrafficSliders.h"

using engine::Vector3;

namespace {

engine::Ref<LN_TrafficPooling> instance;
const bool instanceReset = engine::OnReset([] { instance.reset(); });

/// A generator of its own for each shuffle, seeded from the engine's so seeded runs repeat.
engine::RandomGenerator NewGenerator() { return engine::RandomGenerator(engine::Random::Range(0, 0x7fffffff)); }

// False as well when there is no local player.
bool IsMasterClient() {
  auto local = engine::net::NetworkClient::LocalPlayer();
  return local && local->IsMasterClient();
}

/// Online, only the master (or a client outside any room) drives the traffic.
bool DrivesTraffic() { return !engine::net::NetworkClient::InRoom() || IsMasterClient(); }

}  // namespace

// Searches the scene only while no instance is known, for callers that come before Awake.
LN_TrafficPooling* LN_TrafficPooling::Instance() {
  if (!instance) instance = engine::FindObjectOfType<LN_TrafficPooling>();
  return instance.get();
}

void LN_TrafficPooling::Awake() {
  // The first pool to wake keeps the place, and OnDestroy clears it only for that same pool.
  if (!instance) instance = this;
  DeclareCalls();
}

void LN_TrafficPooling::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void LN_TrafficPooling::Start() { StartCoroutine(StartUp()); }

// Runs as a coroutine because an online start has to wait over several frames. The settings are
// read before any car is made, since CreateTraffic and the cars' speeds use them.
engine::Routine LN_TrafficPooling::StartUp() {
  carsMask = engine::LayerMask::GetMask({"Kinemo_Vehicle", "TrafficCar"});
  // The fraction is cut off: 1.5 times 25 gives 37 cars.
  carCount = static_cast<int>(carCountMultiplier *
                              static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::AmountRunKey, 30)));
  aggression = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::AgressionRunKey, 40));
  speed = static_cast<float>(engine::PlayerPrefs::GetInt(TrafficSliders::SpeedRunKey, 100));
  // Connected to the service but in no room is an offline run, not a wait for a room.
  isMultiplayer_ =
      engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey) == 1 || engine::net::NetworkClient::InRoom();
  if (!isMultiplayer_) {
    // Simple mode is for online runs, so offline it stays off whatever simpleTrafficOnline says.
    simpleMode_ = false;
    CreateTraffic();
    co_return;
  }
  simpleMode_ = simpleTrafficOnline;
  if (NetworkedMode()) RegisterNetworkedTemplates();
  // The room's information must have reached the observer too, not only the room itself.
  while (!engine::net::NetworkClient::InRoom() || !LN_NetplayObserver::Instance()->receivedRoomInfo) co_yield nullptr;
  // A client asks the master for its traffic; the master makes its own.
  if (IsMasterClient()) {
    CreateTraffic();
  } else if (engine::net::NetworkView* view = networkView()) {
    view->Rpc("AskData", engine::net::RpcTarget::MasterClient);
  }
}

LN_GamePlayHandler* LN_TrafficPooling::GamePlayHandler() {
  if (!gamePlayHandler_) gamePlayHandler_ = LN_GamePlayHandler::Instance();
  return gamePlayHandler_.get();
}

void LN_TrafficPooling::Update() {
  // Comes before the return below, so clients that do not drive the traffic also keep the clock
  // that positions route cars.
  if (simpleMode_) SyncClock();
  if (!DrivesTraffic()) return;
  LN_GamePlayHandler* race = GamePlayHandler();
  if (race && race->gameStarted) AnimateTraffic();
}

bool LN_TrafficPooling::IsTwoWay() {
  LN_GamePlayHandler* race = GamePlayHandler();
  return race && race->mode == LN_GamePlayHandler::Mode::TwoWay;
}

// Converts the speed setting from km/h to m/s, 100 to about 27.8, and writes both speed fields so
// that they start out equal.
void LN_TrafficPooling::PrepareCar(LN_TrafficCar* car, bool opposite) const {
  car->maximumSpeed = car->_maximumSpeed = speed / 3.6f;
  car->isOppositeDirection = opposite;
}

// Puts each template into the bag as often as its frequence says: weights 3 and 1 give four
// entries and a 75 % chance for the first. If the total is zero the old bag is left as it was.
bool LN_TrafficPooling::BuildTrafficChance(const std::vector<LN_TrafficCarEntry>& effectiveList) {
  long long total = 0;
  // Negative weights count as zero, and the wide total keeps large weights from overflowing an
  // int.
  for (const auto& entry : effectiveList) total += std::max(entry.frequence, 0);
  if (total <= 0) {
    engine::Debug::LogWarning("[LN_TrafficPooling] Total frequence is zero; cannot build probability bag.");
    return false;
  }
  trafficChance.clear();
  trafficChance.reserve(static_cast<size_t>(total));
  for (const auto& entry : effectiveList)
    for (int i = 0; i < entry.frequence; ++i) trafficChance.push_back(entry.trafficCar);
  engine::RandomGenerator rng = NewGenerator();
  RandomExtensions::Shuffle(rng, std::span(trafficChance));
  return true;
}

// Draws without removing, so the weights hold for the whole race. The upper bound is exclusive; an
// empty bag gives null, which GetPooledTrafficCar accepts.
engine::PrefabRef LN_TrafficPooling::DrawFromBag() const {
  if (trafficChance.empty()) return nullptr;
  return trafficChance[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trafficChance.size())))];
}

void LN_TrafficPooling::CreateTraffic() {
  std::vector<LN_TrafficCarEntry> entries = GetEffectiveTrafficCarList();
  if (entries.empty()) {
    engine::Debug::LogWarning(
        "[LN_TrafficPooling] No traffic cars configured (neither trafficCarData nor legacy trafficCars array).");
    return;
  }
  if (!BuildTrafficChance(entries)) return;
  std::vector<engine::Ref<LN_TrafficCar>> created;
  created.reserve(static_cast<size_t>(std::max(carCount, 0)));
  bool twoWay = IsTwoWay();
  auto add = [&](const engine::PrefabRef& prefab) {
    LN_TrafficCar* car = GetPooledTrafficCar(prefab);
    if (!car) return;
    // A setting of 30 makes about three cars in ten oncoming. On a one-way road the first
    // condition already rules them out.
    PrepareCar(car, twoWay && engine::Random::value() < oppositeDirectionPercentage / 100);
    created.emplace_back(car);
  };
  // With enough cars to go round, each template is offered once before the random draws fill the
  // rest.
  if (carCount >= static_cast<int>(entries.size()))
    for (const auto& entry : entries)
      if (entry.trafficCar) add(entry.trafficCar);
  // Templates that yield no car would keep this loop going for ever, so it stops after four draws
  // per wanted car, 120 for 30 cars.
  for (int draws = 0; static_cast<int>(created.size()) < carCount && draws < 4 * carCount; ++draws) add(DrawFromBag());

  engine::RandomGenerator rng = NewGenerator();
  // Mixes the one-of-each cars from above with the random ones.
  RandomExtensions::Shuffle(rng, std::span(created));
  for (auto& car : created) _trafficCars.push_back(car);
  if (simpleMode_) {
    // A car's slot is its index in this list. AnimateTraffic hands the number on to the
    // replacement, so a slot outlives the car that first held it.
    slots = created;
    for (size_t i = 0; i < created.size(); ++i)
      if (created[i]) created[i]->slot = static_cast<int>(i);
  }
  InitialTrafficPlacement();
  if (simpleMode_ && engine::net::NetworkClient::InRoom()) {
    // Cars that found no place were deactivated during placement, so the batch holds just the
    // visible ones.
    spawnBatch.clear();
    for (const auto& car : _trafficCars)
      if (car && car->gameObject()->activeSelf()) spawnBatch.push_back(car);
    SendSimpleSpawnBatch(spawnBatch);
  }
}

// Spreads the cars at random around the camera. A car without a place stays in _trafficCars,
// hidden, and AnimateTraffic takes it up again once the players have moved far enough from its
// spot.
void LN_TrafficPooling::InitialTrafficPlacement() {
  float z0 = MainCameraZ();
  std::vector<engine::Ref<LN_TrafficCar>> order = _trafficCars;
  engine::RandomGenerator rng = NewGenerator();
  RandomExtensions::Shuffle(rng, std::span(order));
  // Brings the physics scene up to date with the transforms before the overlap tests start.
  engine::Physics::SyncTransforms();
  for (auto& ref : order) {
    LN_TrafficCar* car = ref.get();
    if (!car) continue;
    car->gameObject()->SetActive(true);
    float zPos = z0 + engine::Random::Range(-BEHIND_DISTANCE, FRONT_DISTANCE);
    bool found = false;
    for (int attempt = 0; attempt < 20 && !found; ++attempt) {
      found = FindTrafficPos(car, zPos);
      // Each failed try moves the spot 5 to 15 m further along +z.
      if (!found) zPos += engine::Random::Range(5.0f, 15.0f);
    }
    if (!found) {
      Deactivate(car);
      AnnounceHidden(car);
      continue;
    }
    SettleOnLane(car);
    // Tested again because the random sideways shift and the final rotation came after the lane
    // was found free.
    if (CheckIfClipping(car->bodyCollider.get(), 0)) {
      Deactivate(car);
      // The room's copies appear where they were made: hide the ones that found no place.
      AnnounceHidden(car);
    } else {
      PaintPlaced(car);
    }
  }
}

// Oncoming cars are turned round only on a two-way road; elsewhere the cars all face +z.
engine::Quaternion LN_TrafficPooling::PlacedRotation(const LN_TrafficCar* car) {
  return car->isOppositeDirection && IsTwoWay() ? engine::Quaternion::Euler(0, 180, 0)
                                                : engine::Quaternion::identity();
}

// Sets the transform and the rigidbody together, so that neither pulls the car back to its old
// place.
void LN_TrafficPooling::PutCar(LN_TrafficCar* car, const Vector3& position, const engine::Quaternion& rotation) {
  car->transform()->SetPositionAndRotation(position, rotation);
  if (engine::Rigidbody* body = car->Rigid()) {
    body->SetPosition(position);
    body->SetRotation(rotation);
  }
}

// Shifts the car by up to half of lineRandomShuffle to either side, so a value of 1 gives -0.5 to
// 0.5 m. The car must already stand in its lane.
void LN_TrafficPooling::SettleOnLane(LN_TrafficCar* car) {
  float shift = engine::Random::Range(-lineRandomShuffle / 2, lineRandomShuffle / 2);
  PutCar(car, car->transform()->position() + Vector3(shift, 0, 0), PlacedRotation(car));
  // A simple-mode car drives its route instead of being driven.
  if (simpleMode_)
    StartSimpleCar(car);
  else
    car->OnReAligned();
}

// Tries the car in each lane at zPos and picks one of the free lanes at random. The tests really
// move the car and change currentLine, so after a failure it is left in the last lane tried and
// the caller has to hide it or try again.
bool LN_TrafficPooling::FindTrafficPos(LN_TrafficCar* realignableObject, float zPos) {
  LN_TrafficCar* car = realignableObject;
  if (!car || lines.empty()) return false;
  bool twoWay = IsTwoWay();
  candidates_.clear();
  int eligible = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Transform* lane = lines[i].get();
    if (!lane) continue;
    Vector3 p = lane->position();
    car->currentLine = static_cast<int>(i);
    PutCar(car, {p.x, p.y, zPos}, engine::Quaternion::identity());
    // The extra length is split between both ends, which asks for roughly 16 to 18.5 m of room in
    // front and behind. The draw is made for lanes of the wrong side too, so moving this line
    // would change the sequence of a seeded run.
    bool free = !CheckIfClipping(car->bodyCollider.get(), engine::Random::Range(32.0f, 37.0f));
    // A lane at exactly x = 0 belongs to the oncoming side, the same split that CanChangeToLine
    // uses.
    bool allowed = !twoWay || (car->isOppositeDirection ? p.x <= 0 : p.x > 0);
    if (!allowed) continue;
    ++eligible;
    if (free) candidates_.push_back(static_cast<int>(i));
  }
  int count = static_cast<int>(candidates_.size());
  // At least two free lanes and 35 % of the eligible ones are needed, so one stays open beside the
  // placed car. Two of four pass; two of six, 0.33, do not. The count test comes first and also
  // prevents a division by zero when no lane is eligible.
  if (count < 2 || static_cast<float>(count) / static_cast<float>(eligible) < 0.35f) return false;
  int chosen = candidates_[static_cast<size_t>(engine::Random::Range(0, count))];
  Vector3 p = lines[static_cast<size_t>(chosen)]->position();
  car->currentLine = chosen;
  PutCar(car, {p.x, p.y, zPos}, PlacedRotation(car));
  return true;
}

// Tells whether the car's box, lengthened by expandZ, touches anything in carsMask. Extents are
// half sizes, so 34 adds 17 m at each end. A car without a collider counts as free.
bool LN_TrafficPooling::CheckIfClipping(engine::BoxCollider* trafficCarBound, float expandZ) const {
  if (!trafficCarBound) return false;
  engine::Bounds bounds = trafficCarBound->bounds();
  bounds.extents.z += expandZ / 2;
  bool was = trafficCarBound->enabled();
  // Switched off during the query, or the car would find itself. The earlier state is put back
  // rather than simply switching it on.
  trafficCarBound->SetEnabled(false);
  bool overlaps = LN_BoundsExtension::BoundsOverlap(bounds, trafficCarBound->transform()->rotation(), carsMask);
  trafficCarBound->SetEnabled(was);
  return overlaps;
}

engine::render::Camera* LN_TrafficPooling::MainCamera() {
  // Finding the camera is a scene search; keep it while it stays the main one, checked once a
  // frame for all the cars that ask.
  engine::render::Camera* cached = camera_.get();
  // Without a camera nothing is cached, so each call searches again.
  if (cached && cameraFrame_ == engine::Time::frameCount()) return cached;
  cameraFrame_ = engine::Time::frameCount();
  if (cached && cached->enabled() && cached->gameObject()->activeInHierarchy() &&
      cached->gameObject()->CompareTag("MainCamera"))
    return cached;
  camera_ = engine::render::Camera::main();
  return camera_.get();
}

float LN_TrafficPooling::MainCameraZ() {
  engine::render::Camera* camera = MainCamera();
  return camera ? camera->transform()->position().z : 0;
}

// The z of the vehicle furthest along the road, or the camera's when there is none. The flag lets
// the first vehicle count even at a negative z.
float LN_TrafficPooling::FrontZ() {
  bool any = false;
  float front = 0;
  if (auto* registry = engine::vehicle::VehicleRegistry::Instance())
    registry->ForEachVehicle([&](engine::vehicle::VehicleController* vehicle) {
      float z = vehicle->transform()->position().z;
      if (!any || z > front) front = z;
      any = true;
    });
  return any ? front : MainCameraZ();
}

// Works in two passes, first collecting the cars out of range and then replacing them, because
// replacing changes _trafficCars and would upset the first loop.
void LN_TrafficPooling::AnimateTraffic() {
  float front = FrontZ();
  recycled_.clear();
  for (auto& ref : _trafficCars) {
    LN_TrafficCar* car = ref.get();
    if (!car) continue;
    float d = car->transform()->position().z - front;
    // Measures along the car's own direction. With the front at 1000, an oncoming car at 700 has d
    // = 300: it has passed the players and is too far forward.
    if (car->isOppositeDirection) d = -d;
    if (d > FRONT_DISTANCE)
      recycled_.push_back({ref, true});
    else if (d < -BEHIND_DISTANCE)
      recycled_.push_back({ref, false});
  }
  for (auto& [ref, tooForward] : recycled_) {
    LN_TrafficCar* car = ref.get();
    if (!car) continue;
    bool opposite = car->isOppositeDirection;
    int slot = car->slot;
    // Slot, activity and template are read before ReturnToPool, which hides the car and may
    // destroy it.
    bool wasActive = car->gameObject()->activeSelf();
    engine::PrefabRef prefab = GetSourcePrefabFor(car);
    std::erase(_trafficCars, ref);
    ReturnToPool(car, prefab);
    // A new draw keeps the mix changing. It can bring back the very car just returned if that is
    // first in its template's queue.
    LN_TrafficCar* next = GetPooledTrafficCar(DrawFromBag());
    if (next) {
      next->slot = slot;
      // The replacement keeps the direction, so the share of oncoming cars does not drift.
      PrepareCar(next, opposite);
      _trafficCars.emplace_back(next);
    }
    // A car that finds no place stays in the list, hidden, and is looked at again in later frames.
    bool placed = next && ReAlignTraffic(next, front, tooForward);
    AnnounceRecycled(slot, next, placed, wasActive);
  }
  std::erase_if(_trafficCars, [](const engine::Ref<LN_TrafficCar>& car) { return !car; });
}

// Puts a car 200 to 300 m from zPosition, on the side opposite to where the old one left, and
// hides it if no lane suits.
bool LN_TrafficPooling::ReAlignTraffic(LN_TrafficCar* realignableObject, float zPosition, bool isTooForward) {
  LN_TrafficCar* car = realignableObject;
  if (!car) return false;
  const bool wasActive = car->gameObject()->activeSelf();
  car->gameObject()->SetActive(true);
  auto fail = [&] {
    Deactivate(car);
    if (wasActive) AnnounceHidden(car);
    return false;
  };
  // A car that ran too far ahead comes back behind, and one that fell behind comes back ahead. For
  // oncoming cars the sign flips: one that has passed the players reappears ahead of them, for
  // instance at 1200 to 1300 for a front at 1000.
  float b = isTooForward ? -1.0f : 1.0f;
  if (car->isOppositeDirection) b = -b;
  float zPos = zPosition + b * engine::Random::Range(200.0f, 300.0f);
  if (disableSpawnBehindInMultiplayer && isMultiplayer_ && zPos < zPosition) {
    Vector3 p = car->transform()->position();
    // The hidden car waits level with the front vehicle, so it is in range for now and gets its
    // next turn when the players have moved on.
    PutCar(car, {p.x, p.y, zPosition}, car->transform()->rotation());
    return fail();
  }
  // The second try goes 30 m further out on the same side.
  if (!FindTrafficPos(car, zPos) && !FindTrafficPos(car, zPos + b * 30)) return fail();
  SettleOnLane(car);
  if (CheckIfClipping(car->bodyCollider.get(), 0)) return fail();
  PaintPlaced(car);
  return true;
}

void LN_TrafficPooling::PaintPlaced(LN_TrafficCar* car) {
  // A simple-mode car got its paint with its route.
  if (simpleMode_) return;
  if (auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true)) paint->SetRandomColor();
  AnnounceShown(car);
}

// Reuses the car that has waited longest for this template, or makes a new one when the queue is
// empty or its first entry has been destroyed. The car comes back active but not yet placed.
LN_TrafficCar* LN_TrafficPooling::GetPooledTrafficCar(const engine::PrefabRef& prefab) {
  if (!prefab) return nullptr;
  auto& queue = _typePools[prefab.get()];
  if (!queue.empty()) {
    engine::Ref<LN_TrafficCar> pooled = queue.front();
    queue.pop_front();
    if (LN_TrafficCar* car = pooled.get()) {
      car->gameObject()->SetActive(true);
      return car;
    }
  }
  engine::GameObject* created = CreateTrafficInstance(prefab, Vector3::zero(), engine::Quaternion::identity());
  if (!created) return nullptr;
  auto* car = created->GetComponent<LN_TrafficCar>();
  if (!car) {
    // A template without a traffic car never yields one; its copy must not litter the scene.
    engine::Object::Destroy(created);
    return nullptr;
  }
  queue.ReserveForNewCar();
  if (auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true)) paint->PrepareMaterial();
  car->maximumSpeed = car->_maximumSpeed = speed / 3.6f;
  return car;
}

// Online, outside simple mode, the car is made as a room object from its networked path. In simple
// mode it is an ordinary local copy.
engine::GameObject* LN_TrafficPooling::CreateTrafficInstance(const engine::PrefabRef& prefab,
                                                             const Vector3& position,
                                                             const engine::Quaternion& rotation) {
  if (!prefab) return nullptr;
  if (!simpleMode_ && engine::EncryptedPrefs::GetInt(LN_GamePlayHandler::MultiplayerKey) == 1)
    return engine::net::NetworkClient::InstantiateRoomObject(NetworkedPath(*prefab), position, rotation);
  return engine::Instantiate(*prefab, position, rotation);
}

// Hides the car, parks it far below the road and queues it under its template. Its z is kept.
void LN_TrafficPooling::ReturnToPool(LN_TrafficCar* car, engine::PrefabRef sourcePrefab) {
  if (!car) return;
  Deactivate(car);
  Vector3 p = car->transform()->position();
  PutCar(car, {0, -1000, p.z}, car->transform()->rotation());
  AnnounceHidden(car);
  if (!sourcePrefab) sourcePrefab = GetSourcePrefabFor(car);
  // Without a known template no queue could hand the car out again, so it is destroyed, through
  // the network if it is a networked object.
  if (!sourcePrefab) {
    auto* view = car->GetComponent<engine::net::NetworkView>();
    if (NetworkedMode() && view)
      engine::net::NetworkClient::Destroy(view->ViewID());
    else
      engine::Object::Destroy(car->gameObject());
    return;
  }
  _typePools[sourcePrefab.get()].emplace_back(car);
}

void LN_TrafficPooling::Deactivate(LN_TrafficCar* car) {
  if (!car) return;
  // Has to run while the car is still active: SetIgnored skips inactive colliders, and OnDisable
  // empties the contact list, so the ignored pairs could no longer be restored afterwards.
  car->ReleaseGhosts();
  car->gameObject()->SetActive(false);
}

engine::PrefabRef LN_TrafficPooling::GetSourcePrefabFor(const LN_TrafficCar* car) {
  return car ? GetPrefabByCarIndex(car->CarIndex) : nullptr;
}

// The table is built on first use; an unknown index gives null.
engine::PrefabRef LN_TrafficPooling::GetPrefabByCarIndex(int carIndex) {
  if (!prefabsByCarIndexBuilt) BuildPrefabsByCarIndex();
  auto found = _prefabsByCarIndex.find(carIndex);
  return found == _prefabsByCarIndex.end() ? nullptr : found->second;
}

void LN_TrafficPooling::BuildPrefabsByCarIndex() {
  // Set at the start, so the table is built once even if it ends up empty.
  prefabsByCarIndexBuilt = true;
  // A template is only known by what it builds: look at a copy under a hidden parent, so none
  // of its components wake, then drop it.
  engine::GameObject* probe = engine::GameObject::Create("Traffic template probe");
  probe->SetActive(false);
  for (const auto& entry : GetEffectiveTrafficCarList()) {
    if (!entry.trafficCar) continue;
    engine::GameObject* copy = engine::Instantiate(*entry.trafficCar, probe->transform());
    if (!copy) continue;
    // When templates share a CarIndex the first one in the list wins.
    if (auto* car = copy->GetComponent<LN_TrafficCar>()) _prefabsByCarIndex.try_emplace(car->CarIndex, entry.trafficCar);
  }
  // Takes the copies under it along at once instead of leaving them until the end of the frame.
  engine::Object::DestroyImmediate(probe);
}

// Returns a copy, empty when no data is set, so callers can loop over it without a null check.
std::vector<LN_TrafficCarEntry> LN_TrafficPooling::GetEffectiveTrafficCarList() const {
  return trafficCarData ? trafficCarData->trafficCars : std::vector<LN_TrafficCarEntry>{};
}
