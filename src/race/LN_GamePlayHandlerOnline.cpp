// The online half of the race controller: waiting for the room, the networked spawn behind the
// room's cars, the start window's fade and leaving the room.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "account/PlayerCars.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/VehicleApi.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleRegistry.h"
#include "engine/vehicle/VehicleSpeedLimiter.h"
#include "online/LN_NetplayHandler.h"
#include "online/LN_NetplayObserver.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_PlayerHandler.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/LN_TrafficPooling.h"

using engine::Vector3;
using engine::net::NetworkClient;
using engine::vehicle::VehicleController;
using engine::vehicle::VehicleRegistry;

namespace {

// How long a spawn waits for the room's cars and for the master's traffic.
constexpr float kCarWait = 4;
constexpr float kTrafficWait = 3;
// Half a lane: where a car goes when it found no free lane, by the parity of its actor number.
constexpr float kSideShift = 1.35f;

float ForwardSpeed(VehicleController* car) {
  engine::Rigidbody* body = car->Rigid();
  return body ? body->velocity().z : 0;
}

// The rearmost registered car; ties keep the earlier one.
VehicleController* RearmostCar() {
  VehicleController* rearmost = nullptr;
  if (VehicleRegistry* registry = VehicleRegistry::Instance())
    registry->ForEachVehicle([&](VehicleController* car) {
      if (!rearmost || car->transform()->position().z < rearmost->transform()->position().z) rearmost = car;
    });
  return rearmost;
}

// Until the registry holds a car, at most `kCarWait` s of game time from now.
engine::WaitUntil FirstCarOrTimeout() {
  float until = engine::Time::time() + kCarWait;
  return engine::WaitUntil([until] {
    return LN_GamePlayHandler::RegisteredCarCount() > 0 || engine::Time::time() >= until;
  });
}

}  // namespace

int LN_GamePlayHandler::RoomPlayerCount() {
  auto room = NetworkClient::InRoom() ? NetworkClient::CurrentRoom() : nullptr;
  return room ? room->PlayerCount() : 0;
}

int LN_GamePlayHandler::RegisteredCarCount() {
  int count = 0;
  if (VehicleRegistry* registry = VehicleRegistry::Instance())
    registry->ForEachVehicle([&](VehicleController*) { ++count; });
  return count;
}

float LN_GamePlayHandler::ZBehindRoomCars(float floorZ, float* frontSpeed) {
  // Cars behind the start line never count as the front.
  float frontZ = 0;
  if (VehicleRegistry* registry = VehicleRegistry::Instance())
    registry->ForEachVehicle([&](VehicleController* car) {
      float z = car->transform()->position().z;
      if (z < frontZ) return;
      frontZ = z;
      if (frontSpeed) *frontSpeed = ForwardSpeed(car);
    });
  float candidate = frontZ - 15;
  std::optional<float> rearTraffic;
  for (LN_TrafficCar* traffic : engine::FindObjectsOfType<LN_TrafficCar>()) {
    float z = traffic->transform()->position().z;
    if (!rearTraffic || z < *rearTraffic) rearTraffic = z;
  }
  if (rearTraffic) {
    float trafficZ = *rearTraffic - 15;
    // With nobody ahead of the start the traffic alone decides.
    candidate = frontZ == 0 ? trafficZ : std::min(candidate, trafficZ);
  }
  return std::max(candidate, floorZ);
}

engine::Routine LN_GamePlayHandler::WaitForRoom() {
  co_yield engine::WaitUntil([] { return NetworkClient::InRoom() && LN_NetplayObserver::Instance()->receivedRoomInfo; });
  if (RoomPlayerCount() < 2) co_return;
  // Bounded: players who reach the race together would otherwise wait for each other for ever.
  engine::WaitUntil firstCar = FirstCarOrTimeout();
  co_yield firstCar;
}

engine::Routine LN_GamePlayHandler::SpawnOnline() {
  float speed = startSpeed / 3.6f;
  if (mode != Mode::Freeroam) {
    if (RoomPlayerCount() < 2) {
      co_yield engine::WaitForSeconds(1);
    } else {
      engine::WaitUntil firstCar = FirstCarOrTimeout();
      co_yield firstCar;
      co_yield engine::WaitForSeconds(1);
    }
    int cars = RegisteredCarCount();
    bool search = RoomPlayerCount() > 1 && cars > 0;
    engine::Debug::Log(engine::Format("Vehicles count: {0}", cars));
    LN_TrafficPooling* pool = LN_TrafficPooling::Instance();
    if (search && pool && pool->SimpleMode() && !NetworkClient::IsMasterClient()) {
      // The master's traffic first, so the free-lane search sees it.
      float until = engine::Time::time() + kTrafficWait;
      engine::WaitUntil traffic([until] {
        LN_TrafficPooling* now = LN_TrafficPooling::Instance();
        return !now || now->SimpleTrafficReceived() || engine::Time::time() >= until;
      });
      co_yield traffic;
    }
    bool inLane = search && PlaceBehindRoom(speed);
    if (!inLane) ShiftByActorNumber();
  }
  SpawnNetworkCar(speed);
}

bool LN_GamePlayHandler::PlaceBehindRoom(float& speed) {
  engine::Transform* spawn = SpawnPoint();
  VehicleController* reference = RearmostCar();
  if (!reference) return false;
  Vector3 at = reference->transform()->position();
  Vector3 free;
  if (FindFreeSpawn(at.z, at.x, free)) {
    spawn->SetPosition(free);
    speed = ForwardSpeed(reference);
    return true;
  }
  Vector3 fallback = spawn->position();
  fallback.z = ZBehindRoomCars(fallback.z, &speed);
  spawn->SetPosition(fallback);
  return false;
}

void LN_GamePlayHandler::ShiftByActorNumber() {
  engine::Transform* spawn = SpawnPoint();
  bool odd = (NetworkClient::LocalPlayer()->ActorNumber() & 1) != 0;
  spawn->SetPosition(spawn->position() + Vector3{odd ? -kSideShift : kSideShift, 0, 0});
}

bool LN_GamePlayHandler::SpawnNetworkCar(float speed) {
  engine::Transform* spawn = SpawnPoint();
  auto catalogue = PlayerCars::Instance();
  std::optional<std::string> path = catalogue ? catalogue->GetCarPathNetplay(selectedCarIndex) : std::nullopt;
  // Loading the template first also puts the networked templates where the room builds from.
  engine::GameObject* built = path && catalogue->LoadCar(selectedCarIndex, true)
                                  ? NetworkClient::Instantiate(*path, spawn->position(), spawn->rotation())
                                  : nullptr;
  LN_PlayerHandler* run = built ? built->GetComponent<LN_PlayerHandler>() : nullptr;
  auto* car = built ? built->GetComponent<VehicleController>() : nullptr;
  auto* view = built ? built->GetComponent<engine::net::NetworkView>() : nullptr;
  if (!run || !car || !view) {
    engine::Debug::LogError(
        engine::Format("[Race] Networked car {0} cannot be spawned; leaving the room.", selectedCarIndex));
    if (view) NetworkClient::Destroy(view->ViewID());
    LeaveRoom();
    return false;
  }
  player = run;
  run->canCrash = false;
  run->CheckGroundGap();
  run->distance = 0;
  if (startLoading) StartCoroutine(UpdateStartWindow());
  if (auto* limiter = built->GetComponent<engine::vehicle::VehicleSpeedLimiter>())
    if (!limiter->limitSpeedAtGear.empty())
      // The limits are in km/h, the start speed in m/s.
      speed = std::min(speed, limiter->limitSpeedAtGear.back() / 3.6f);
  engine::vehicle::VehicleApi::RegisterPlayerVehicle(car, false, true);
  if (mode != Mode::Freeroam)
    if (engine::Rigidbody* body = run->Rigid()) body->SetVelocity({0, 0, speed});
  StartCoroutine(CheckDayTime());
  AnnounceSpawn(*view);
  CommonSpawnEnd();
  return true;
}

engine::Routine LN_GamePlayHandler::UpdateStartWindow() {
  engine::Ref<engine::CanvasGroup> window = startLoading;
  while (window) {
    float alpha = std::max(0.0f, window->alpha() - 2 * engine::Time::deltaTime());
    window->SetAlpha(alpha);
    window->SetInteractable(alpha > 0.3f);
    window->SetBlocksRaycasts(alpha > 0.3f);
    if (alpha <= 0.01f) {
      window->SetAlpha(0);
      window->gameObject()->SetActive(false);
      co_return;
    }
    co_yield nullptr;
  }
}

void LN_GamePlayHandler::AnnounceSpawn(engine::net::NetworkView& view) {
  if (LN_NetplayHandler* hub = LN_NetplayHandler::Instance()) hub->NetworkPlayerSpawned(&view);
}

void LN_GamePlayHandler::LeaveRoom() {
  // The room takes the car away with it; a hood or wheel view rides on the car and would go too.
  if (auto* registry = engine::vehicle::VehicleRegistry::Instance())
    if (registry->activePlayerCamera) registry->activePlayerCamera->RemoveTarget();
  if (NetworkClient::LeaveRoom(true))
    StartCoroutine(DisconnectWhenLeft());
  else
    NetworkClient::Disconnect();
}

engine::Routine LN_GamePlayHandler::DisconnectWhenLeft() {
  // Disconnecting mid-leave would skip the left-room callback, and with it the way to the menu.
  co_yield engine::WaitWhile([] { return NetworkClient::State() == engine::net::ClientState::Leaving; });
  NetworkClient::Disconnect();
}
