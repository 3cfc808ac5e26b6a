/*
 * Answers questions about one networked object by passing its view id to NetworkClient's peer, so
 * owner, controller and creation data are looked up on each call and not cached here. Awake and
 * OnDestroy tie the view to that peer, while Invoke and Serialize hand calls and state on to the
 * object's components.
 */
#include "engine/net/NetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkObservable.h"

namespace engine::net {

// The id must be set before this runs: a view whose id is still 0 is not registered here.
void NetworkView::Awake() {
  if (viewId != 0) NetworkClient::Peer().RegisterSceneView(*this);
}

void NetworkView::OnDestroy() {
  if (viewId != 0) NetworkClient::Peer().UnregisterView(*this);
}

int NetworkView::OwnerActorNr() const { return NetworkClient::Peer().ViewOwner(viewId); }

int NetworkView::ControllerActorNr() const { return NetworkClient::Peer().ViewController(viewId); }

std::shared_ptr<RoomPlayer> NetworkView::Owner() const {
  auto room = NetworkClient::CurrentRoom();
  return room ? room->GetPlayer(OwnerActorNr()) : nullptr;
}

std::shared_ptr<RoomPlayer> NetworkView::Controller() const {
  auto room = NetworkClient::CurrentRoom();
  return room ? room->GetPlayer(ControllerActorNr()) : nullptr;
}

bool NetworkView::IsMine() const { return NetworkClient::Peer().ViewIsMine(viewId); }

bool NetworkView::AmOwner() const {
  const int owner = OwnerActorNr();
  // An owner of 0 is ruled out first, so a view nobody owns never counts as the local player's.
  return owner != 0 && owner == NetworkClient::LocalPlayer()->ActorNumber();
}

const NetworkArgs& NetworkView::InstantiationData() const {
  // Static, so the returned reference stays valid when the view has no data.
  static const NetworkArgs none;
  const NetworkArgs* data = NetworkClient::Peer().ViewData(viewId);
  return data ? *data : none;
}

void NetworkView::Rpc(std::string_view method, RpcTarget target, const NetworkArgs& args) {
  NetworkClient::Peer().SendRpc(viewId, method, target, args);
}

void NetworkView::Rpc(std::string_view method, const std::shared_ptr<RoomPlayer>& player, const NetworkArgs& args) {
  if (player) NetworkClient::Peer().SendRpcTo(viewId, method, player->ActorNumber(), args);
}

void NetworkView::TransferOwnership(const std::shared_ptr<RoomPlayer>& player) {
  if (player) TransferOwnership(player->ActorNumber());
}

void NetworkView::TransferOwnership(int actorNumber) { NetworkClient::Peer().TransferOwnership(viewId, actorNumber); }

void NetworkView::RequestOwnership() { NetworkClient::Peer().RequestOwnership(viewId); }

NetworkView* NetworkView::Find(int id) { return NetworkClient::Peer().FindView(id); }

bool NetworkView::Invoke(std::string_view method, const NetworkArgs& args, const NetworkMessageInfo& info) {
  bool answered = false;
  // HandleRpc stands left of the ||, so each behaviour runs even after an earlier one answered.
  for (auto* behaviour : gameObject()->GetComponents<NetworkBehaviour>())
    answered = behaviour->HandleRpc(method, args, info) || answered;
  return answered;
}

// Values carry no component tag, so both sides need the same order in observed: if the first
// component writes two values, the second must start reading at the third.
void NetworkView::Serialize(NetworkStream& stream, const NetworkMessageInfo& info) {
  for (const auto& component : observed)
    if (auto* observable = dynamic_cast<NetworkObservable*>(component.get()))
      observable->OnNetworkSerialize(stream, info);
}

}  // namespace engine::net
