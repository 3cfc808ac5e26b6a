/*
 * Keeps traffic in step between the clients of a room. In simple mode the master sends spawn
 * records on the server clock, and the others drop them into the same numbered slots with cars
 * from their own pools; a clear call hides a slot's car. Outside simple mode the cars are room
 * objects, and only showing and hiding them is announced, through the hub. AskData brings a client
 * the current state, and a client that becomes master first completes or rebuilds its own car
 * lists. Handlers that place or clear cars accept calls from the master alone.
 */
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkPrefabPool.h"
#include "engine/net/NetworkView.h"
#include "engine/net/RoomPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "online/LN_NetplayHandler.h"
#include "race/LN_GamePlayHandler.h"
#include "sync/RigidbodyNetplaySync.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"
#include "traffic/TrafficModelLoad.h"

namespace net = engine::net;

namespace {

/// a - b on the wrapping 32-bit server clock.
int32_t WrappedDiff(int32_t a, int32_t b) {
  // Unsigned subtraction wraps without overflow, so the result stays right across the clock's
  // turn: -2147483648 minus 2147483647 gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

/// Whole milliseconds of a local time span, kept inside the int range.
int32_t SpanMs(double seconds) {
  // Truncates toward zero, so 1.2346 s becomes 1234 ms. The negated comparison below also catches
  // NaN, whose cast to int would be undefined.
  double ms = std::trunc(seconds * 1000);
  if (!(ms > -2147483648.0)) return INT32_MIN;
  if (ms > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(ms);
}

int32_t WrappedAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// False when there is no local player, so callers need no separate check for that.
bool IsMaster() {
  auto local = net::NetworkClient::LocalPlayer();
  return local && local->IsMasterClient();
}

}  // namespace

void LN_TrafficPooling::AnchorClock() {
  clockServerMs = net::NetworkClient::ServerTimestamp();
  clockLocalTime = engine::Time::timeAsDouble();
  clockAnchored = true;
}

// Re-anchors only when the server clock and the one predicted from the anchor differ by more than
// ClockResetMs. With an anchor of 10000 ms taken 2 s ago, 12040 is tolerated and 12060 sets a new
// anchor. Small jitter therefore does not shift the time that routes are measured against.
void LN_TrafficPooling::SyncClock() {
  if (clockAnchored) {
    int32_t expected = WrappedAdd(clockServerMs, SpanMs(engine::Time::timeAsDouble() - clockLocalTime));
    // Held in 64 bits because the absolute value of INT32_MIN does not fit in 32.
    int64_t drift = WrappedDiff(net::NetworkClient::ServerTimestamp(), expected);
    if (std::abs(drift) <= ClockResetMs) return;
  }
  AnchorClock();
}

double LN_TrafficPooling::LocalClock() { return engine::Time::fixedTime(); }

int32_t LN_TrafficPooling::NetworkNowMs() {
  if (!clockAnchored) AnchorClock();
  return WrappedAdd(clockServerMs, SpanMs(LocalClock() - clockLocalTime));
}

// Keeps fractions of a millisecond, unlike NetworkNowMs. With the anchor at 10000 ms and 1.5 s of
// local time since, a serverMs of 9000 gives (1500 + 1000) * 0.001 = 2.5 s; a time still ahead
// gives a negative result.
double LN_TrafficPooling::SecondsSince(int32_t serverMs) {
  if (!clockAnchored) AnchorClock();
  return ((LocalClock() - clockLocalTime) * 1000 + WrappedDiff(clockServerMs, serverMs)) * 0.001;
}

// The car must already stand at its start, since its current position becomes the route's start.
// Speed goes from km/h to m/s: 80 / 3.6 is about 22.2.
void LN_TrafficPooling::StartSimpleCar(LN_TrafficCar* car) {
  if (!car) return;
  if (auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true)) paint->SetRandomColor();
  car->StartRoute(car->transform()->position(), NetworkNowMs(), speed / 3.6f);
}

// Reads paint and route back from the car, so both must be set before a record is made; the car
// must not be null. A car without a paint component reports paint 0.
TrafficSpawnRecord LN_TrafficPooling::RecordOf(const LN_TrafficCar* car) const {
  const auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true);
  // Car indices of the car list lie in 0..255.
  return {car->slot,
          static_cast<uint8_t>(car->CarIndex & 0xff),
          paint ? paint->selectedIndex : uint8_t{0},
          car->RouteStart(),
          car->RouteStartMs(),
          car->isOppositeDirection,
          car->RouteSpeed()};
}

void LN_TrafficPooling::SendSimpleSpawn(LN_TrafficCar* car, const std::shared_ptr<net::RoomPlayer>& target) {
  net::NetworkView* view = networkView();
  // After leaving the room the pool drives on alone until the menu loads; nobody is left to tell.
  if (!car || !view || !net::NetworkClient::InRoom()) return;
  net::NetworkArgs args = RecordOf(car).ToArgs();
  if (target)
    view->Rpc("SimpleSpawnRPC", target, args);
  else
    view->Rpc("SimpleSpawnRPC", net::RpcTarget::Others, args);
}

// Null entries are skipped, and if no car is left no message goes out. Without a target the batch
// goes to all other clients.
void LN_TrafficPooling::SendSimpleSpawnBatch(const std::vector<engine::Ref<LN_TrafficCar>>& cars,
                                             const std::shared_ptr<net::RoomPlayer>& target) {
  net::NetworkView* view = networkView();
  if (!view || !net::NetworkClient::InRoom()) return;
  std::vector<TrafficSpawnRecord> records;
  for (const auto& car : cars)
    if (car) records.push_back(RecordOf(car.get()));
  if (records.empty()) return;
  net::NetworkArgs args = TrafficSpawnRecord::BatchArgs(records);
  if (target)
    view->Rpc("SimpleSpawnBatchRPC", target, args);
  else
    view->Rpc("SimpleSpawnBatchRPC", net::RpcTarget::Others, args);
}

// Puts the recorded car into its slot, replacing whatever was there. A record with an unknown car
// index is dropped before the old car is touched, so the slot then keeps it.
void LN_TrafficPooling::ApplySimpleSpawn(const TrafficSpawnRecord& record) {
  if (record.slot >= MaxSlots) {
    engine::Debug::LogWarning("[LN_TrafficPooling] Spawn record for slot " + std::to_string(record.slot) +
                              " is beyond the slot table; dropped.");
    return;
  }
  engine::PrefabRef prefab = GetPrefabByCarIndex(record.carIndex);
  if (!prefab) return;
  if (LN_TrafficCar* old = GetSlot(record.slot)) {
    // The old car leaves the run list before it is pooled; otherwise a pool that hands the same
    // car out again would have it listed twice.
    std::erase(_trafficCars, engine::Ref<LN_TrafficCar>(old));
    ReturnToPool(old, GetSourcePrefabFor(old));
    // Emptied now, so that if no new car can be had the slot does not point at a pooled one.
    slots[static_cast<size_t>(record.slot)].reset();
  }
  LN_TrafficCar* car = GetPooledTrafficCar(prefab);
  if (!car) return;
  car->slot = record.slot;
  car->isOppositeDirection = record.opposite;
  if (auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true)) paint->SetMesh(record.paint);
  car->StartRoute(record.start, record.startMs, record.carSpeed);
  SetSlot(record.slot, car);
  _trafficCars.emplace_back(car);
}

// Null both for a slot outside the table and for an empty one, so slot numbers from a message can
// be passed in directly.
LN_TrafficCar* LN_TrafficPooling::GetSlot(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<size_t>(slot)].get();
}

// Grows the table just far enough: slot 7 on an empty table makes it 8 long. Numbers from MaxSlots
// up are ignored, which bounds the growth, and a null car empties the slot.
void LN_TrafficPooling::SetSlot(int slot, LN_TrafficCar* car) {
  if (slot < 0 || slot >= MaxSlots) return;
  if (slot >= static_cast<int>(slots.size())) slots.resize(static_cast<size_t>(slot) + 1);
  slots[static_cast<size_t>(slot)] = engine::Ref<LN_TrafficCar>(car);
}

// The names must match the strings used in the Rpc calls exactly, as nothing else ties sender and
// handler together.
void LN_TrafficPooling::DeclareCalls() {
  OnRpc("AskData", [this](const net::NetworkArgs&, const net::NetworkMessageInfo& info) { OnAskData(info); });
  OnRpc("SimpleSpawnRPC", [this](const auto& args, const auto& info) { OnSimpleSpawn(args, info); });
  OnRpc("SimpleSpawnBatchRPC", [this](const auto& args, const auto& info) { OnSimpleSpawnBatch(args, info); });
  OnRpc("SimpleClearRPC", [this](const auto& args, const auto& info) { OnSimpleClear(args, info); });
}

// Only the master answers, and only to the asker. In simple mode parked cars are left out, so the
// asker's slots for them stay as they are until a record arrives.
void LN_TrafficPooling::OnAskData(const net::NetworkMessageInfo& info) {
  if (!IsMaster() || !info.sender) return;
  if (NetworkedMode()) {
    // The cars themselves reach the asker as room objects; it only needs to know which show.
    for (const auto& car : _trafficCars)
      if (car && car->gameObject()->activeSelf())
        AnnounceShown(car.get(), info.sender);
      else if (car)
        AnnounceHidden(car.get(), info.sender);
    return;
  }
  if (!simpleMode_) return;
  spawnBatch.clear();
  for (const auto& car : _trafficCars)
    if (car && car->gameObject()->activeSelf()) spawnBatch.push_back(car);
  SendSimpleSpawnBatch(spawnBatch, info.sender);
}

void LN_TrafficPooling::OnSimpleSpawn(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  TrafficSpawnRecord record;
  if (!TrafficSpawnRecord::FromArgs(args, record)) {
    engine::Debug::LogWarning("[LN_TrafficPooling] Malformed spawn record dropped.");
    return;
  }
  ApplySimpleSpawn(record);
}

void LN_TrafficPooling::OnSimpleSpawnBatch(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  std::vector<TrafficSpawnRecord> records;
  if (!TrafficSpawnRecord::FromBatchArgs(args, records)) {
    engine::Debug::LogWarning("[LN_TrafficPooling] Spawn batch with mismatched arrays dropped.");
    return;
  }
  // Only a batch sets this flag, not a single spawn record, because the batch is the answer to
  // AskData.
  simpleTrafficReceived_ = true;
  for (const auto& record : records) ApplySimpleSpawn(record);
}

// The car is only switched off: it keeps its slot and its place in the run list, and the next
// record for that slot returns it to the pool. An argument of another type is ignored.
void LN_TrafficPooling::OnSimpleClear(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  const auto* slot = net::ArgAs<int32_t>(args, 0);
  if (!slot) return;
  if (LN_TrafficCar* car = GetSlot(*slot)) {
    car->ReleaseGhosts();
    Deactivate(car);
  }
}

// Updates the master's slot table first, then tells the others. A car that found a place sends its
// record; if none did, a clear is sent only when the slot had shown a car, so a slot that stays
// parked causes no traffic on the network.
void LN_TrafficPooling::AnnounceRecycled(int slot, LN_TrafficCar* next, bool placed, bool wasActive) {
  if (!simpleMode_ || slot < 0) return;
  SetSlot(slot, next);
  if (next && placed) {
    SendSimpleSpawn(next);
  } else if (wasActive && net::NetworkClient::InRoom()) {
    if (net::NetworkView* view = networkView()) view->Rpc("SimpleClearRPC", net::RpcTarget::Others, {slot});
  }
}

void LN_TrafficPooling::OnMasterClientSwitched(const std::shared_ptr<net::RoomPlayer>& newMaster) {
  auto local = net::NetworkClient::LocalPlayer();
  // Players are compared by actor number, and every client but the new master stops here.
  if (!newMaster || !local || newMaster->ActorNumber() != local->ActorNumber()) return;
  if (simpleMode_)
    TakeOverSimpleTraffic();
  else if (NetworkedMode())
    TakeOverNetworkedTraffic();
}

// Rebuilds the run list and the pools from the scene, inactive cars included, because this client
// did not place the cars itself. Active cars go to the run list and hidden ones to the pool of
// their template.
void LN_TrafficPooling::TakeOverNetworkedTraffic() {
  std::vector<LN_TrafficCar*> cars = engine::FindObjectsOfType<LN_TrafficCar>(true);
  _trafficCars.clear();
  _typePools.clear();
  for (LN_TrafficCar* car : cars) {
    car->ResetNetworked();
    if (car->gameObject()->activeSelf()) {
      _trafficCars.emplace_back(car);
    } else if (engine::PrefabRef prefab = GetSourcePrefabFor(car)) {
      _typePools[prefab.get()].emplace_back(car);
    }
  }
}

std::string LN_TrafficPooling::NetworkedPath(const engine::Prefab& prefab) {
  return "Netplay Traffic Vehicles/" + prefab.name;
}

void LN_TrafficPooling::RegisterNetworkedTemplates() const {
  for (const auto& entry : GetEffectiveTrafficCarList()) {
    if (!entry.trafficCar) continue;
    // Captured by value in the builder, which may run long after this loop, so the template stays
    // alive for it.
    engine::PrefabRef source = entry.trafficCar;
    net::NetworkPrefabPool::Add({NetworkedPath(*source), [source](engine::GameObject& root) {
                                   auto* view = root.AddComponent<net::NetworkView>();
                                   // The template is built before the sync is added, so that the
                                   // Rigidbody looked up below already exists.
                                   source->build(root);
                                   auto* sync = root.AddComponent<RigidbodyNetplaySync>();
                                   sync->rb = engine::Ref<engine::Rigidbody>(root.GetComponent<engine::Rigidbody>());
                                   view->observed.emplace_back(sync);
                                 }});
  }
}

// Does nothing outside networked mode, so callers need not check the mode. The sync's Teleport
// runs even when there is no hub.
void LN_TrafficPooling::AnnounceShown(LN_TrafficCar* car, const std::shared_ptr<net::RoomPlayer>& target) const {
  if (!car || !NetworkedMode()) return;
  if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) {
    const auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true);
    hub->EnableTrafficvehicle(car->gameObject(), paint ? paint->selectedIndex : uint8_t{0},
                              car->transform()->position(), target);
  }
  if (auto* sync = car->GetComponent<RigidbodyNetplaySync>()) sync->Teleport();
}

void LN_TrafficPooling::AnnounceHidden(LN_TrafficCar* car, const std::shared_ptr<net::RoomPlayer>& target) const {
  if (!car || !NetworkedMode()) return;
  if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) hub->DisableTrafficvehicle(car->gameObject(), target);
}

// Gives each empty slot a parked car, up to carCount or MaxSlots, whichever is smaller; cars
// already in slots drive on. With carCount 30 and slots 0 to 24 filled, five cars are added.
// Nothing is sent from here.
void LN_TrafficPooling::TakeOverSimpleTraffic() {
  if (trafficChance.empty()) BuildTrafficChance(GetEffectiveTrafficCarList());
  if (trafficChance.empty() || !GamePlayHandler()) return;
  bool twoWay = IsTwoWay();
  for (int i = 0; i < std::min(carCount, MaxSlots); ++i) {
    if (GetSlot(i)) continue;
    LN_TrafficCar* car = GetPooledTrafficCar(DrawFromBag());
    if (!car) continue;
    car->slot = i;
    // The percentage is scaled to 0..1 for the draw: 50 turns a car around when the random value
    // is below 0.5, and only on a two-way road.
    PrepareCar(car, twoWay && engine::Random::value() < oppositeDirectionPercentage / 100);
    Deactivate(car);
    // Far outside the window: the next recycle step places it and sends its record.
    PutCar(car, {0, -1000, -1000000}, car->transform()->rotation());
    SetSlot(i, car);
    _trafficCars.emplace_back(car);
  }
}

// A master that is paused hands its role to the first other player who is not inactive; that
// client then runs TakeOverSimpleTraffic. With nobody suitable it stays master.
void LN_TrafficPooling::OnApplicationPause(bool paused) {
  if (!paused || !simpleMode_ || !net::NetworkClient::InRoom() || !IsMaster()) return;
  for (const auto& player : net::NetworkClient::PlayerListOthers())
    if (player && !player->IsInactive()) {
      net::NetworkClient::SetMasterClient(player);
      return;
    }
}
