/*
 * Carries race events between the players of a room over one network view. The sending methods
 * check the view before they issue an RPC; on the receiving side, the handlers registered in Awake
 * check the sender and the arguments before they act. Traffic, teleport and fade orders count only
 * when they come from the master, while a player may announce just its own car. A shared
 * reference, set by SetInstance, leads to the current hub. Leaving the room during a race destroys
 * the view and then loads another level.
 */
#include "online/LN_NetplayHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkView.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/YieldInstructions.h"
#include "race/LN_GamePlayHandler.h"
#include "race/LN_MultiplayerTeleport.h"
#include "sync/PeerValues.h"
#include "traffic/LN_TrafficCar.h"
#include "traffic/TrafficModelLoad.h"

namespace net = engine::net;
using engine::Vector3;

namespace {

engine::Ref<LN_NetplayHandler> instance;
// The bool exists so that the registration runs during static initialisation; the callback then
// empties the static reference on a reset.
const bool registered = engine::OnReset([] { instance = {}; });

/// The object of a traffic car's view, when this client has that view and it is a traffic car:
/// the master shows and hides traffic, never a player's car or anything else with a view.
engine::GameObject* TrafficViewObject(int viewId) {
  net::NetworkView* view = net::NetworkView::Find(viewId);
  engine::GameObject* object = view ? view->gameObject() : nullptr;
  return object && object->GetComponent<LN_TrafficCar>() ? object : nullptr;
}

void StopBody(engine::GameObject* object) {
  if (auto* body = object->GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3::zero());
}

}  // namespace

engine::StaticEvent<int> LN_NetplayHandler::OnNetworkPlayerSpawned;
engine::StaticEvent<int> LN_NetplayHandler::OnNetworkPlayerWon;

LN_NetplayHandler* LN_NetplayHandler::Instance() { return instance.get(); }

void LN_NetplayHandler::SetInstance() {
  instance = engine::Ref<LN_NetplayHandler>(this);
  DontDestroyOnLoad(gameObject());
}

void LN_NetplayHandler::OnDestroy() {
  // A hub already replaced by a later SetInstance must not clear the reference to its successor.
  if (instance.get() == this) instance = {};
}

bool LN_NetplayHandler::CanTalk() const {
  net::NetworkView* view = networkView();
  return view && view->Controller();
}

void LN_NetplayHandler::Awake() {
  // The strings must match those passed to Rpc by the sending methods; a name changed on one side
  // alone would part an order from its handler.
  OnRpc("NetworkPlayerSpawnedRPC", [this](const auto& args, const auto& info) { NetworkPlayerSpawnedRPC(args, info); });
  OnRpc("EnableTrafficvehicleRPC", [this](const auto& args, const auto& info) { EnableTrafficvehicleRPC(args, info); });
  OnRpc("DisableTrafficvehicleRPC",
        [this](const auto& args, const auto& info) { DisableTrafficvehicleRPC(args, info); });
  OnRpc("TeleportPlayerRPC", [this](const auto& args, const auto& info) { TeleportPlayerRPC(args, info); });
  OnRpc("StartCloseRPC", [this](const auto&, const auto& info) { StartCloseRPC(info); });
  OnRpc("TeleportAndOpenRPC", [this](const auto&, const auto& info) { TeleportAndOpenRPC(info); });
  OnRpc("NetworkPlayerWonRPC", [](const auto&, const auto&) {});
}

void LN_NetplayHandler::NetworkPlayerSpawned(net::NetworkView* spawnedPlayer) {
  if (!CanTalk() || !spawnedPlayer) return;
  networkView()->Rpc("NetworkPlayerSpawnedRPC", net::RpcTarget::OthersBuffered, {int32_t{spawnedPlayer->ViewID()}});
}

void LN_NetplayHandler::NetworkPlayerWon(net::NetworkView*) {}

void LN_NetplayHandler::EnableTrafficvehicle(engine::GameObject* vehicle, uint8_t modelIndex, const Vector3& position,
                                             const std::shared_ptr<net::RoomPlayer>& target) {
  if (!CanTalk() || !vehicle) return;
  auto* carView = vehicle->GetComponent<net::NetworkView>();
  if (!carView) return;
  // Order and types form the message format: the receiver reads the view id at 0, the model index
  // as uint8_t at 1 and the position at 2, and drops the message if one is missing.
  net::NetworkArgs args{int32_t{carView->ViewID()}, modelIndex, position};
  if (target)
    networkView()->Rpc("EnableTrafficvehicleRPC", target, args);
  else
    networkView()->Rpc("EnableTrafficvehicleRPC", net::RpcTarget::Others, args);
}

void LN_NetplayHandler::DisableTrafficvehicle(engine::GameObject* vehicle,
                                              const std::shared_ptr<net::RoomPlayer>& target) {
  if (!CanTalk() || !vehicle) return;
  auto* carView = vehicle->GetComponent<net::NetworkView>();
  if (!carView) return;
  net::NetworkArgs args{int32_t{carView->ViewID()}};
  if (target)
    networkView()->Rpc("DisableTrafficvehicleRPC", target, args);
  else
    networkView()->Rpc("DisableTrafficvehicleRPC", net::RpcTarget::Others, args);
}

void LN_NetplayHandler::TeleportPlayer(const Vector3& position, const std::shared_ptr<net::RoomPlayer>& target) {
  // Unlike the traffic orders, no target means no message, since one position sent to every player
  // would put their cars on the same spot.
  if (!CanTalk() || !target) return;
  networkView()->Rpc("TeleportPlayerRPC", target, {position});
}

void LN_NetplayHandler::StartClose() {
  if (net::NetworkView* view = networkView(); view && net::NetworkClient::InRoom())
    view->Rpc("StartCloseRPC", net::RpcTarget::All);
}

void LN_NetplayHandler::TeleportAndOpen() { StartCoroutine(StartTeleportAndOpen()); }

engine::Routine LN_NetplayHandler::StartTeleportAndOpen() {
  if (LN_MultiplayerTeleport* teleport = LN_MultiplayerTeleport::Instance()) teleport->TeleportAll();
  // The wait gives the teleport orders time to arrive before the screens open. View and room are
  // tested after it, because the room may have been left meanwhile.
  co_yield engine::WaitForSeconds(OpenDelay);
  if (net::NetworkView* view = networkView(); view && net::NetworkClient::InRoom())
    view->Rpc("TeleportAndOpenRPC", net::RpcTarget::All);
}

// Ignored where no LN_GamePlayHandler exists. The owner check uses integer division: if
// ViewsPerActor were 1000, view id 2001 would belong to actor 2.
void LN_NetplayHandler::NetworkPlayerSpawnedRPC(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!CanTalk()) return;
  int32_t scratch = 0;
  const int32_t* viewId = net::ArgAsInt(args, 0, scratch);
  if (!viewId || !LN_GamePlayHandler::Instance()) return;
  // A player announces its own car only: an instantiated view's id names the player who made it.
  if (!info.From(*viewId / net::NetworkView::ViewsPerActor)) return;
  OnNetworkPlayerSpawned.Raise(*viewId);
}

void LN_NetplayHandler::EnableTrafficvehicleRPC(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!CanTalk() || !info.FromMaster()) return;
  int32_t scratch = 0;
  const int32_t* viewId = net::ArgAsInt(args, 0, scratch);
  const auto* modelIndex = net::ArgAs<uint8_t>(args, 1);
  const auto* position = net::ArgAs<Vector3>(args, 2);
  // All arguments are checked before the car is touched, so a malformed message leaves it as it
  // was instead of half changed.
  if (!viewId || !modelIndex || !position || !PeerValues::IsPlausiblePosition(*position)) return;
  engine::GameObject* car = TrafficViewObject(*viewId);
  if (!car) return;
  car->SetActive(true);
  if (auto* paint = car->GetComponentInChildren<TrafficModelLoad>(true)) paint->SetMesh(*modelIndex);
  car->transform()->SetPosition(*position);
  StopBody(car);
  car->SendMessage("stopEasing", {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Moves the car away, stops it and then deactivates it. The new z counts from where the car
// stands: from z = 500 it goes to (100, -200, 2500).
void LN_NetplayHandler::DisableTrafficvehicleRPC(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!CanTalk() || !info.FromMaster()) return;
  int32_t scratch = 0;
  const int32_t* viewId = net::ArgAsInt(args, 0, scratch);
  if (!viewId) return;
  engine::GameObject* car = TrafficViewObject(*viewId);
  if (!car) return;
  // Parked below and ahead of the road.
  car->transform()->SetPosition({100, -200, car->transform()->position().z + 2000});
  StopBody(car);
  car->SetActive(false);
}

void LN_NetplayHandler::TeleportPlayerRPC(const net::NetworkArgs& args, const net::NetworkMessageInfo& info) {
  if (!CanTalk() || !info.FromMaster()) return;
  const auto* position = net::ArgAs<Vector3>(args, 0);
  if (position && PeerValues::IsPlausiblePosition(*position)) TeleportLocalCar(*position);
}

// Skips the CanTalk test and relies on the sender being the master; without an
// LN_MultiplayerTeleport the order has no effect.
void LN_NetplayHandler::StartCloseRPC(const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  if (LN_MultiplayerTeleport* teleport = LN_MultiplayerTeleport::Instance()) teleport->StartClose();
}

void LN_NetplayHandler::TeleportAndOpenRPC(const net::NetworkMessageInfo& info) {
  if (!info.FromMaster()) return;
  if (LN_MultiplayerTeleport* teleport = LN_MultiplayerTeleport::Instance()) teleport->StartOpen();
}

void LN_NetplayHandler::OnLeftRoom() {
  // Outside the room the view has no controller any more, so only the view itself is asked for.
  if (!networkView() || !LN_GamePlayHandler::Instance()) return;
  StartCoroutine(DeactivateAndDestroy());
}

engine::Routine LN_NetplayHandler::DeactivateAndDestroy() {
  engine::Ref<net::NetworkView> view(networkView());
  if (view) Destroy(view.get());
  // Destruction may take effect after the call to Destroy, so the routine waits until the Ref
  // reads empty before it loads the level. The lambda holds its own copy of the Ref, and if there
  // was no view the condition is true from the start.
  engine::WaitUntil gone([view] { return !view; });
  co_yield gone;
  co_yield engine::WaitForEndOfFrame();
  // The level is chosen by its place in the build's scene list, so reordering that list changes
  // where players land after leaving.
  net::NetworkClient::LoadLevel(engine::SceneManager::GetSceneNameByBuildIndex(1));
}
