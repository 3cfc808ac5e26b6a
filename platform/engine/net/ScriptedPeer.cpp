/*
 * Drives one peer and turns its callbacks into log entries, keeping calls, events, stream values
 * and lobby rooms beside them. JoinOrCreate only starts a join; the room is created later, from
 * OnJoinRoomFailed, with the pending name and settings. The constructor wires this object into the
 * peer and the destructor undoes that.
 */
#include "engine/net/ScriptedPeer.h"

#include <algorithm>

namespace engine::net {

ScriptedPeer::ScriptedPeer(std::string nickname, std::string userId) : peer_(NetworkPeer::Create(false)) {
  peer_->SetNickname(nickname);
  peer_->SetAuthUserId(userId);
  peer_->AddCallbackTarget(this);
  peer_->SetRpcListener([this](int viewId, const std::string& method, const NetworkArgs& args,
                               const NetworkMessageInfo& info) {
    calls_.push_back({viewId, method, args, info.sender ? info.sender->ActorNumber() : 0, info.sentServerTimestamp});
  });
  peer_->SetStreamListener([this](int viewId, NetworkStream& stream, const NetworkMessageInfo&) {
    // Values() gives the whole list whatever the read position, so the record is complete.
    streams_[viewId].push_back(stream.Values());
  });
}

// shared() lets others keep the peer alive longer than this object, and both listeners capture
// this, so they must be removed here or they would dangle.
ScriptedPeer::~ScriptedPeer() {
  peer_->RemoveCallbackTarget(this);
  peer_->SetRpcListener(nullptr);
  peer_->SetStreamListener(nullptr);
}

bool ScriptedPeer::Connect(std::string_view region) {
  if (region.empty()) return peer_->ConnectUsingSettings();
  return peer_->ConnectToRegion(region);
}

// Name and settings are stored before the join so that its failure callback finds them. The result
// is JoinRoom's alone and says nothing about a later creation.
bool ScriptedPeer::JoinOrCreate(std::string_view room, const RoomSettings& settings) {
  pendingRoom_ = std::string(room);
  pendingSettings_ = settings;
  return peer_->JoinRoom(room);
}

int ScriptedPeer::PublishCar(std::string_view prefab, Trajectory trajectory, const NetworkArgs& data) {
  const int id = peer_->InstantiateView(prefab, {}, {}, data);
  if (id == 0) return 0;
  // A shared pointer inside a writer that the peer itself holds would form a cycle and keep the
  // peer alive for good.
  std::weak_ptr<NetworkPeer> weak = peer_;
  peer_->SetViewWriter(id, [weak, trajectory = std::move(trajectory)](NetworkStream& stream) {
    auto peer = weak.lock();
    if (!peer) return;
    for (auto& value : trajectory(peer->ServerTime())) stream.SendNext(std::move(value));
  });
  return id;
}

// Matches whole entries: "left" is this peer leaving, "left 2" is actor 2 leaving.
bool ScriptedPeer::Saw(std::string_view entry) const {
  return std::find(log_.begin(), log_.end(), entry) != log_.end();
}

void ScriptedPeer::OnConnected() { log_.push_back("connected"); }
void ScriptedPeer::OnConnectedToMaster() { log_.push_back("master"); }
void ScriptedPeer::OnDisconnected(DisconnectCause cause) {
  log_.push_back("disconnected " + std::string(NameOf(cause)));
}
void ScriptedPeer::OnJoinedLobby() { log_.push_back("lobby"); }

void ScriptedPeer::OnRoomListUpdate(const std::vector<RoomListing>& rooms) {
  log_.push_back("rooms");
  // An update holds changes only, so rooms it does not name stay: after A, then B with A removed,
  // B is left.
  for (const auto& room : rooms) {
    if (room.removed) {
      rooms_.erase(room.name);
    } else {
      rooms_[room.name] = room;
    }
  }
}

void ScriptedPeer::OnCreatedRoom() { log_.push_back("created"); }
void ScriptedPeer::OnCreateRoomFailed(int code, const std::string&) {
  log_.push_back("create failed " + std::to_string(code));
}
void ScriptedPeer::OnJoinedRoom() {
  // With the name cleared, a later failed join does not create this room.
  pendingRoom_.clear();
  log_.push_back("joined");
}

void ScriptedPeer::OnJoinRoomFailed(int code, const std::string&) {
  log_.push_back("join failed " + std::to_string(code));
  if (code == RoomError::NoSuchRoom && !pendingRoom_.empty()) {
    std::string room = std::move(pendingRoom_);
    // A moved-from string has unspecified content, so it is emptied explicitly; a second failure
    // then creates nothing.
    pendingRoom_.clear();
    peer_->CreateRoom(room, pendingSettings_);
  }
}

void ScriptedPeer::OnJoinRandomFailed(int code, const std::string&) {
  log_.push_back("random failed " + std::to_string(code));
}
void ScriptedPeer::OnLeftRoom() { log_.push_back("left"); }
void ScriptedPeer::OnPlayerEnteredRoom(const std::shared_ptr<RoomPlayer>& player) {
  log_.push_back("entered " + std::to_string(player->ActorNumber()));
}
void ScriptedPeer::OnPlayerLeftRoom(const std::shared_ptr<RoomPlayer>& player) {
  log_.push_back("left " + std::to_string(player->ActorNumber()));
}
void ScriptedPeer::OnRoomPropertiesUpdate(const NetworkPropertyTable&) { log_.push_back("room properties"); }
void ScriptedPeer::OnPlayerPropertiesUpdate(const std::shared_ptr<RoomPlayer>& player, const NetworkPropertyTable&) {
  log_.push_back("player properties " + std::to_string(player ? player->ActorNumber() : 0));
}
void ScriptedPeer::OnMasterClientSwitched(const std::shared_ptr<RoomPlayer>& newMaster) {
  log_.push_back("master " + std::to_string(newMaster ? newMaster->ActorNumber() : 0));
}
void ScriptedPeer::OnEvent(const EventData& event) {
  log_.push_back("event " + std::to_string(event.code));
  events_.push_back(event);
}

}  // namespace engine::net
