#include "engine/net/NetworkClient.h"

#include "engine/core/Reset.h"

namespace engine::net {
namespace {

std::shared_ptr<NetworkPeer>& Slot() {
  static std::shared_ptr<NetworkPeer> peer;
  return peer;
}

const bool registered = OnReset([] { Slot().reset(); });

}  // namespace

NetworkPeer& NetworkClient::Peer() {
  auto& peer = Slot();
  if (!peer) peer = NetworkPeer::Create();
  return *peer;
}

bool NetworkClient::IsConnected() { return Peer().IsConnected(); }
bool NetworkClient::IsConnectedAndReady() { return Peer().IsConnectedAndReady(); }
bool NetworkClient::InLobby() { return Peer().InLobby(); }
bool NetworkClient::InRoom() { return Peer().InRoom(); }
bool NetworkClient::OfflineMode() { return Peer().OfflineMode(); }
std::shared_ptr<RoomPlayer> NetworkClient::LocalPlayer() { return Peer().LocalPlayer(); }
const std::string& NetworkClient::Nickname() { return Peer().Nickname(); }
void NetworkClient::SetNickname(std::string_view nickname) { Peer().SetNickname(nickname); }

std::shared_ptr<NetworkRoom> NetworkClient::CurrentRoom() { return Peer().CurrentRoom(); }

}  // namespace engine::net
