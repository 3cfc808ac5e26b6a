/*
 * Forwards static calls to one shared NetworkPeer. The peer sits in a function-local slot, is made
 * by the first call that needs it and is dropped on reset, so the next call starts with a new one.
 * Apart from that slot the facade keeps no state: settings, room, players and callback targets are
 * reached through the current peer. Whatever was set or registered before a reset therefore has to
 * be set again on the new peer.
 */
#include "engine/net/NetworkClient.h"

#include "engine/core/Reset.h"

namespace engine::net {
namespace {

// A static inside a function is built on first use, so the slot is ready even if another file's
// static initializer gets here first.
std::shared_ptr<NetworkPeer>& Slot() {
  static std::shared_ptr<NetworkPeer> peer;
  return peer;
}

// Gives up only the slot's share: a peer that someone else still holds by shared_ptr lives on, but
// the facade no longer reaches it.
const bool registered = OnReset([] { Slot().reset(); });

}  // namespace

// Even a plain query such as IsConnected creates the peer if there is none. The check and the
// creation take no lock, which relies on calls staying on one thread. Fetch the reference anew for
// each use: after a reset it may refer to a destroyed peer.
NetworkPeer& NetworkClient::Peer() {
  auto& peer = Slot();
  if (!peer) peer = NetworkPeer::Create(true);
  return *peer;
}

bool NetworkClient::IsConnected() { return Peer().IsConnected(); }
bool NetworkClient::IsConnectedAndReady() { return Peer().IsConnectedAndReady(); }
ClientState NetworkClient::State() { return Peer().State(); }
bool NetworkClient::InLobby() { return Peer().InLobby(); }
bool NetworkClient::InRoom() { return Peer().InRoom(); }
bool NetworkClient::OfflineMode() { return Peer().OfflineMode(); }
void NetworkClient::SetOfflineMode(bool offline) { Peer().SetOfflineMode(offline); }
// The reference comes from the current peer, so copy the string if it is needed beyond a reset.
const std::string& NetworkClient::CloudRegion() { return Peer().CloudRegion(); }
int NetworkClient::GetPing() { return Peer().GetPing(); }
int NetworkClient::SendRate() { return Peer().SendRate(); }
void NetworkClient::SetSendRate(int perSecond) { Peer().SetSendRate(perSecond); }
int NetworkClient::SerializationRate() { return Peer().SerializationRate(); }
void NetworkClient::SetSerializationRate(int perSecond) { Peer().SetSerializationRate(perSecond); }
bool NetworkClient::AutomaticallySyncScene() { return Peer().AutomaticallySyncScene(); }
void NetworkClient::SetAutomaticallySyncScene(bool sync) { Peer().SetAutomaticallySyncScene(sync); }

// Hands out a reference for editing in place. After a reset, call this again: a reference kept
// from before belongs to the old peer, and changes made through it do not reach the new one.
ConnectionSettings& NetworkClient::Settings() { return Peer().Settings(); }
bool NetworkClient::ConnectUsingSettings() { return Peer().ConnectUsingSettings(); }
bool NetworkClient::ConnectUsingSettings(const ConnectionSettings& settings) {
  return Peer().ConnectUsingSettings(settings);
}
void NetworkClient::Disconnect() { Peer().Disconnect(); }
bool NetworkClient::Reconnect() { return Peer().Reconnect(); }
bool NetworkClient::ReconnectAndRejoin() { return Peer().ReconnectAndRejoin(); }

bool NetworkClient::JoinLobby() { return Peer().JoinLobby(); }
bool NetworkClient::LeaveLobby() { return Peer().LeaveLobby(); }
bool NetworkClient::CreateRoom(std::string_view name, const RoomSettings& settings) {
  return Peer().CreateRoom(name, settings);
}
bool NetworkClient::JoinRoom(std::string_view name, std::string_view password) {
  return Peer().JoinRoom(name, password);
}
bool NetworkClient::RejoinRoom(std::string_view name) { return Peer().RejoinRoom(name); }
bool NetworkClient::JoinRandomRoom(const NetworkPropertyTable& expected, int maxPlayers) {
  return Peer().JoinRandomRoom(expected, maxPlayers);
}
bool NetworkClient::JoinRandomOrCreateRoom(const NetworkPropertyTable& expected, int maxPlayers, std::string_view name,
                                           const RoomSettings& settings) {
  return Peer().JoinRandomOrCreateRoom(expected, maxPlayers, name, settings);
}
bool NetworkClient::LeaveRoom(bool becomeInactive) { return Peer().LeaveRoom(becomeInactive); }

// The caller shares ownership of the room, so the object stays valid while held, even after a
// reset has replaced the peer it came from.
std::shared_ptr<NetworkRoom> NetworkClient::CurrentRoom() { return Peer().CurrentRoom(); }
std::shared_ptr<RoomPlayer> NetworkClient::LocalPlayer() { return Peer().LocalPlayer(); }
std::vector<std::shared_ptr<RoomPlayer>> NetworkClient::PlayerList() { return Peer().PlayerList(); }
std::vector<std::shared_ptr<RoomPlayer>> NetworkClient::PlayerListOthers() { return Peer().PlayerListOthers(); }
bool NetworkClient::IsMasterClient() { return Peer().IsMasterClient(); }
bool NetworkClient::SetMasterClient(const std::shared_ptr<RoomPlayer>& player) { return Peer().SetMasterClient(player); }
bool NetworkClient::CloseConnection(const std::shared_ptr<RoomPlayer>& player) { return Peer().CloseConnection(player); }
bool NetworkClient::DestroyPlayerObjects(int actorNumber) { return Peer().DestroyPlayerObjects(actorNumber); }
bool NetworkClient::RaiseEvent(uint8_t code, const NetworkValue& content, const RaiseEventOptions& options) {
  return Peer().RaiseEvent(code, content, options);
}
bool NetworkClient::LoadLevel(std::string_view scene) { return Peer().LoadLevel(scene); }
const std::string& NetworkClient::Nickname() { return Peer().Nickname(); }
void NetworkClient::SetNickname(std::string_view nickname) { Peer().SetNickname(nickname); }

GameObject* NetworkClient::Instantiate(std::string_view prefab, const Vector3& position, const Quaternion& rotation,
                                       const NetworkArgs& data) {
  return Peer().Instantiate(prefab, position, rotation, data);
}
GameObject* NetworkClient::InstantiateRoomObject(std::string_view prefab, const Vector3& position,
                                                const Quaternion& rotation, const NetworkArgs& data) {
  return Peer().InstantiateRoomObject(prefab, position, rotation, data);
}
bool NetworkClient::Destroy(int viewId) { return Peer().Destroy(viewId); }

int32_t NetworkClient::ServerTimestamp() { return Peer().ServerTimestamp(); }
double NetworkClient::ServerTime() { return Peer().ServerTime(); }

// Registers with the peer of the moment. A target added before a reset is unknown to the peer
// created after it and must be added again to get callbacks.
void NetworkClient::AddCallbackTarget(NetworkCallbacks* target) { Peer().AddCallbackTarget(target); }
// After a reset this reaches the new peer, not the one the target was added to.
void NetworkClient::RemoveCallbackTarget(NetworkCallbacks* target) { Peer().RemoveCallbackTarget(target); }

}  // namespace engine::net
