/*
 * Sends the client's room requests and applies what the service reports back. A request checks the
 * state, fills a NetMessage and queues it with Send; the outcome arrives later in ApplyRoom, which
 * updates currentRoom_ and its players before it notifies the callback targets. EnterRoom builds
 * the room and ClearRoom takes it down, for online and offline rooms alike. Offline, the requests
 * that are supported take effect at once, and a room is entered through a locally made RoomJoined
 * message.
 */
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/net/NetworkPeer.h"
#include "engine/net/NetworkView.h"
#include "engine/net/WireReader.h"
#include "engine/net/WireWriter.h"

// The room side of a client: its requests and what the service tells it about the room.
namespace engine::net {
namespace {

// Receivers read the nickname separately from the properties and keep the old name when the table
// carries none.
std::vector<uint8_t> TableBytes(const NetworkPropertyTable& table, const std::string* nickname = nullptr) {
  WireWriter writer;
  writer.WriteTable(table, nickname);
  return writer.Take();
}

}  // namespace

bool NetworkPeer::CreateRoom(std::string_view name, const RoomSettings& settings) {
  // Offline has to be handled first, because StartJoining refuses it. There can be one local room
  // at a time.
  if (offlineMode_) {
    if (currentRoom_) return false;
    OfflineCreateRoom(name, settings);
    return true;
  }
  if (!StartJoining()) return false;
  NetMessage create;
  create.op = NetOp::CreateRoom;
  create.text = std::string(name);
  create.settings = settings;
  create.payload = TableBytes(localPlayer_->customProperties_, &localPlayer_->nickname_);
  Send(std::move(create));
  return true;
}

// Remembers whether the client was in the lobby or only on the master server, so that a RoomFailed
// answer can restore it. Being in Joining blocks a second request and is what lets ApplyRoom
// accept the answer.
bool NetworkPeer::StartJoining() {
  if (offlineMode_ || (state_ != ClientState::ConnectedToMasterServer && state_ != ClientState::JoinedLobby))
    return false;
  stateBeforeJoin_ = static_cast<int>(state_);
  state_ = ClientState::Joining;
  return true;
}

bool NetworkPeer::JoinRoom(std::string_view name, std::string_view password) {
  if (!StartJoining()) return false;
  NetMessage join;
  join.op = NetOp::JoinRoom;
  join.text = std::string(name);
  join.detail = std::string(password);
  join.payload = TableBytes(localPlayer_->customProperties_, &localPlayer_->nickname_);
  Send(std::move(join));
  return true;
}

bool NetworkPeer::RejoinRoom(std::string_view name) {
  if (!StartJoining()) return false;
  NetMessage join;
  join.op = NetOp::RejoinRoom;
  join.text = std::string(name);
  Send(std::move(join));
  return true;
}

// Offline there is nothing to search, so a local room with default settings is created and the
// filter is ignored.
bool NetworkPeer::JoinRandomRoom(const NetworkPropertyTable& expected, int maxPlayers) {
  if (offlineMode_) return CreateRoom("", {});
  if (!StartJoining()) return false;
  NetMessage join;
  join.op = NetOp::JoinRandom;
  join.number = maxPlayers;
  // The filter holds the properties the room must match; the payload carries the joining player's
  // own table.
  join.filter = TableBytes(expected);
  join.payload = TableBytes(localPlayer_->customProperties_, &localPlayer_->nickname_);
  Send(std::move(join));
  return true;
}

bool NetworkPeer::JoinRandomOrCreateRoom(const NetworkPropertyTable& expected, int maxPlayers, std::string_view name,
                                         const RoomSettings& settings) {
  if (offlineMode_) return CreateRoom(name, settings);
  if (!JoinRandomRoom(expected, maxPlayers)) return false;
  // Send has just appended the join, and nothing flushes in between, so the last queued message is
  // the one to extend with the name and settings for a new room.
  auto& join = outbox_.back();
  join.extra = 1;
  join.text = std::string(name);
  join.settings = settings;
  return true;
}

// Online, the room object stays until RoomLeft arrives, but InRoom is false from here on, so
// requests that check it are refused. Offline, the room is cleared and the state set before
// OnLeftRoom, so a callback can create the next room straight away.
bool NetworkPeer::LeaveRoom(bool becomeInactive) {
  if (!currentRoom_ || state_ == ClientState::Leaving) return false;
  if (offlineMode_) {
    ClearRoom();
    state_ = ClientState::ConnectedToMasterServer;
    Notify([](NetworkCallbacks& t) { t.OnLeftRoom(); });
    return true;
  }
  state_ = ClientState::Leaving;
  DropHeld();
  NetMessage leave;
  leave.op = NetOp::LeaveRoom;
  leave.extra = becomeInactive ? 1 : 0;
  Send(std::move(leave));
  return true;
}

// Plays the service's part: the local player is actor 1 and also master (number 1), and extra 1
// makes EnterRoom raise OnCreatedRoom.
void NetworkPeer::OfflineCreateRoom(std::string_view name, const RoomSettings& settings) {
  NetMessage joined;
  joined.op = NetOp::RoomJoined;
  joined.text = name.empty() ? "offline room" : std::string(name);
  joined.actor = 1;
  joined.number = 1;
  joined.extra = 1;
  joined.settings = settings;
  // EnterRoom takes the room's properties from the payload, so they travel there and not in the
  // settings.
  joined.settings.customProperties = {};
  joined.payload = TableBytes(settings.customProperties);
  joined.members.push_back({1, localPlayer_->userId_, false,
                            TableBytes(localPlayer_->customProperties_, &localPlayer_->nickname_)});
  EnterRoom(joined);
}

// Inactive players are included. The list is a copy, so a caller can keep iterating it while
// players join or leave.
std::vector<std::shared_ptr<RoomPlayer>> NetworkPeer::PlayerList() const {
  if (!currentRoom_) return {localPlayer_};
  std::vector<std::shared_ptr<RoomPlayer>> players;
  for (const auto& [actor, player] : currentRoom_->players_) players.push_back(player);
  return players;
}

std::vector<std::shared_ptr<RoomPlayer>> NetworkPeer::PlayerListOthers() const {
  std::vector<std::shared_ptr<RoomPlayer>> players;
  if (!currentRoom_) return players;
  for (const auto& [actor, player] : currentRoom_->players_)
    if (!player->isLocal_) players.push_back(player);
  return players;
}

// Gives null outside a room, so callers have to check the result.
std::shared_ptr<RoomPlayer> NetworkPeer::PlayerByActor(int actor) const {
  return currentRoom_ ? currentRoom_->GetPlayer(actor) : nullptr;
}

bool NetworkPeer::ActorIsActive(int actor) const {
  auto player = PlayerByActor(actor);
  return player && !player->isInactive_;
}

void NetworkPeer::SetNickname(std::string_view nickname) {
  localPlayer_->nickname_ = std::string(nickname);
  if (!InRoom() || offlineMode_) return;
  NetMessage update;
  update.op = NetOp::SetPlayerProperties;
  // The empty table sends the name alone and leaves the custom properties untouched.
  update.payload = TableBytes({}, &localPlayer_->nickname_);
  Send(std::move(update));
}

bool NetworkPeer::SetPlayerProperties(RoomPlayer& player, const NetworkPropertyTable& properties) {
  if (!InRoom() || offlineMode_) {
    // Outside a room there is nobody to tell: the change stays local and goes out on joining.
    if (!player.isLocal_) return false;
    player.customProperties_.Merge(properties);
    if (offlineMode_ && currentRoom_) {
      // Callbacks take a shared pointer while the caller passed a reference, so the player is
      // looked up again by actor number.
      auto shared = PlayerByActor(player.actorNumber_);
      Notify([&](NetworkCallbacks& t) { t.OnPlayerPropertiesUpdate(shared, properties); });
    }
    return true;
  }
  // The local copy changes at once but raises no callback; OnPlayerPropertiesUpdate comes with a
  // PlayerProperties message.
  player.customProperties_.Merge(properties);
  NetMessage update;
  update.op = NetOp::SetPlayerProperties;
  update.target = player.actorNumber_;
  update.payload = TableBytes(properties);
  Send(std::move(update));
  return true;
}

void NetworkPeer::SendRoomProperties(NetworkRoom& room, const NetworkPropertyTable& properties) {
  // A caller may still hold a room the client has left; changes to such a room are ignored.
  if (&room != currentRoom_.get()) return;
  if (offlineMode_) {
    Notify([&](NetworkCallbacks& t) { t.OnRoomPropertiesUpdate(properties); });
    return;
  }
  NetMessage update;
  update.op = NetOp::SetRoomProperties;
  update.payload = TableBytes(properties);
  Send(std::move(update));
}

void NetworkPeer::SendRoomFlags(NetworkRoom& room) {
  if (&room != currentRoom_.get() || offlineMode_) return;
  NetMessage update;
  update.op = NetOp::SetRoomFlags;
  // Bit 1 is open and bit 2 is visible: an open but hidden room sends 1, an open and visible one
  // 3. ApplyRoom reads the same bits back.
  update.extra = (room.settings_.open ? 1 : 0) | (room.settings_.visible ? 2 : 0);
  Send(std::move(update));
}

// Changes no role here; the flags move when MasterSwitched arrives. Inactive players are refused.
bool NetworkPeer::SetMasterClient(const std::shared_ptr<RoomPlayer>& player) {
  if (!InRoom() || offlineMode_ || !IsMasterClient() || !player || !ActorIsActive(player->actorNumber_)) return false;
  NetMessage update;
  update.op = NetOp::SetMaster;
  update.target = player->actorNumber_;
  Send(std::move(update));
  return true;
}

bool NetworkPeer::CloseConnection(const std::shared_ptr<RoomPlayer>& player) {
  if (!enableCloseConnection_) {
    Debug::LogError("[NetworkClient] CloseConnection is not enabled on this client.");
    return false;
  }
  if (!InRoom() || offlineMode_ || !IsMasterClient() || !player || player->isLocal_) return false;
  NetMessage close;
  close.op = NetOp::CloseConnection;
  close.target = player->actorNumber_;
  Send(std::move(close));
  return true;
}

bool NetworkPeer::RaiseEvent(uint8_t code, const NetworkValue& content, const RaiseEventOptions& options) {
  if (!InRoom()) return false;
  if (offlineMode_) {
    // Alone in a local room, an event for the others has no receiver, so it counts as sent and
    // nothing is raised.
    if (options.receivers == EventReceivers::Others && options.targetActor == 0) return true;
    EventData event{code, content, localPlayer_->actorNumber_};
    Notify([&](NetworkCallbacks& t) { t.OnEvent(event); });
    return true;
  }
  NetMessage event;
  event.op = NetOp::Event;
  event.number = code;
  event.extra = static_cast<int32_t>(options.receivers);
  event.target = options.targetActor;
  event.buffered = options.buffered;
  event.reliable = options.reliable;
  WireWriter writer;
  // The content is written as a list of one value; OnEvent rejects a list of any other length.
  writer.WriteValues({content});
  event.payload = writer.Take();
  Send(std::move(event));
  return true;
}

// Malformed bytes leave the player's properties and name as they were.
void NetworkPeer::ApplyPlayerTable(RoomPlayer& player, std::span<const uint8_t> bytes, int sender) {
  auto table = WireReader::Table(bytes);
  if (!table) return WarnMalformed(sender, "player table");
  player.customProperties_.Merge(table->properties);
  if (table->nickname) player.nickname_ = *table->nickname;
}

// Needs currentRoom_ to be set. A player whose table is malformed is still added, just without the
// table's contents.
std::shared_ptr<RoomPlayer> NetworkPeer::AddRemotePlayer(const NetMemberInfo& member) {
  // A weak pointer avoids an ownership cycle, since the peer owns the room and the room owns its
  // players.
  std::shared_ptr<RoomPlayer> player(new RoomPlayer(weak_from_this(), false));
  player->actorNumber_ = member.actor;
  player->userId_ = member.userId;
  player->isInactive_ = member.inactive;
  ApplyPlayerTable(*player, member.properties, member.actor);
  currentRoom_->players_[member.actor] = player;
  return player;
}

// Rewrites the flag on all players of the room, so at most one has it, and none if the actor is
// unknown. IsMasterClient reads the local player's flag.
void NetworkPeer::SetMaster(int actor) {
  if (!currentRoom_) return;
  currentRoom_->masterClientId_ = actor;
  for (auto& [a, player] : currentRoom_->players_) player->isMasterClient_ = a == actor;
}

// The room is filled in completely before the first callback, so OnCreatedRoom and OnJoinedRoom
// can already use its players, properties and scene. A malformed room table does not stop the
// join; the room then starts without custom properties.
void NetworkPeer::EnterRoom(const NetMessage& message) {
  auto room = std::make_shared<NetworkRoom>(message.text);
  room->peer_ = weak_from_this();
  room->settings_ = message.settings;
  if (auto table = WireReader::Table(message.payload)) {
    room->customProperties_ = table->properties;
  } else {
    WarnMalformed(0, "room table");
  }
  currentRoom_ = room;
  localPlayer_->actorNumber_ = message.actor;
  localPlayer_->isInactive_ = false;
  // The same player object serves inside and outside rooms. It has to be in players_ before
  // SetMaster, which only marks players found there.
  room->players_[message.actor] = localPlayer_;
  for (const auto& member : message.members)
    if (member.actor != message.actor) AddRemotePlayer(member);
  SetMaster(message.number);
  state_ = ClientState::Joined;
  lastRoom_ = room->Name();
  roomScene_ = message.detail;
  lastViewNumber_ = 0;
  nextSerializeAt_ = Now();
  if (message.extra == 1) Notify([](NetworkCallbacks& t) { t.OnCreatedRoom(); });
  Notify([](NetworkCallbacks& t) { t.OnJoinedRoom(); });
  if (currentRoom_ != room) return;  // a callback left at once
  // Reads the member and not the message, so a scene that a callback has just loaded with
  // LoadLevel is the one followed.
  FollowScene(roomScene_);
  if (currentRoom_ != room) return;
  // Replayed messages go through ReceiveRoom, not ApplyRoom, so that they wait if FollowScene has
  // started a load.
  for (const auto& buffered : message.replay) ReceiveRoom(buffered);
  // The owners are for the replayed objects, so they wait with them while the room's scene loads.
  if (!Holding()) return ApplyOwners(message.owners);
  // The owners are copied because message may be gone when the queue runs. Queued after the
  // replay, they are applied to views the replay has created.
  held_.push_back([this, owners = message.owners] { ApplyOwners(owners); });
}

// Ids this client has no view for are skipped.
void NetworkPeer::ApplyOwners(const std::vector<std::pair<int, int>>& owners) {
  for (const auto& [view, owner] : owners)
    if (auto it = views_.find(view); it != views_.end()) it->second.owner = owner;
}

// The first switch handles messages that are valid without a room; the rest are dropped once there
// is none. Join answers count only while the client is Joining, so a late one cannot disturb
// another state.
void NetworkPeer::ApplyRoom(const NetMessage& message) {
  switch (message.op) {
    case NetOp::RoomJoined:
      if (state_ != ClientState::Joining) return;
      return EnterRoom(message);
    case NetOp::RoomFailed: {
      if (state_ != ClientState::Joining) return;
      // Restored before the callbacks, so that one of them can try another room at once.
      state_ = static_cast<ClientState>(stateBeforeJoin_);
      auto call = message.extra;
      Notify([&](NetworkCallbacks& t) {
        if (call == 0) t.OnCreateRoomFailed(message.number, message.detail);
        else if (call == 1) t.OnJoinRoomFailed(message.number, message.detail);
        else t.OnJoinRandomFailed(message.number, message.detail);
      });
      return;
    }
    case NetOp::RoomLeft:
      ClearRoom();
      state_ = ClientState::ConnectedToMasterServer;
      Notify([](NetworkCallbacks& t) { t.OnLeftRoom(); });
      // An OnLeftRoom callback may already have requested another room or disconnected;
      // OnConnectedToMaster would then be out of place.
      if (state_ == ClientState::ConnectedToMasterServer)
        Notify([](NetworkCallbacks& t) { t.OnConnectedToMaster(); });
      return;
    default:
      break;
  }
  if (!currentRoom_) return;
  switch (message.op) {
    case NetOp::PlayerEntered: {
      if (message.members.empty()) return;
      std::shared_ptr<RoomPlayer> player = PlayerByActor(message.actor);
      // A returning player keeps the existing RoomPlayer, so pointers held elsewhere stay valid.
      if (player) {
        player->isInactive_ = false;
        ApplyPlayerTable(*player, message.members.front().properties, message.actor);
      } else {
        player = AddRemotePlayer(message.members.front());
      }
      Notify([&](NetworkCallbacks& t) { t.OnPlayerEnteredRoom(player); });
      return;
    }
    case NetOp::PlayerLeft: {
      auto player = PlayerByActor(message.actor);
      // The client's own departure is handled by RoomLeft.
      if (!player || player->isLocal_) return;
      // With extra 1 the player keeps a place in the list for a rejoin; otherwise the entry is
      // erased, and the local shared pointer keeps the player alive for the callback.
      if (message.extra == 1) {
        player->isInactive_ = true;
      } else {
        currentRoom_->players_.erase(message.actor);
        // SetMaster walks only the room's players, so it could no longer clear this flag after the
        // erase.
        player->isMasterClient_ = false;
      }
      Notify([&](NetworkCallbacks& t) { t.OnPlayerLeftRoom(player); });
      return;
    }
    case NetOp::MasterSwitched: {
      SetMaster(message.actor);
      auto master = PlayerByActor(message.actor);
      // The pointer is null when the new master is not in the player list.
      Notify([&](NetworkCallbacks& t) { t.OnMasterClientSwitched(master); });
      return;
    }
    case NetOp::RoomProperties: {
      auto table = WireReader::Table(message.payload);
      if (!table) return WarnMalformed(message.actor, "room table");
      currentRoom_->customProperties_.Merge(table->properties);
      // Callbacks get only the changed properties; the merge comes first, so the room already
      // shows the new values.
      Notify([&](NetworkCallbacks& t) { t.OnRoomPropertiesUpdate(table->properties); });
      return;
    }
    case NetOp::LoadScene:
      // Recorded even when FollowScene does nothing because the client does not sync scenes.
      roomScene_ = message.text;
      return FollowScene(roomScene_);
    case NetOp::SetRoomFlags:
      currentRoom_->settings_.open = (message.extra & 1) != 0;
      currentRoom_->settings_.visible = (message.extra & 2) != 0;
      return;
    case NetOp::PlayerProperties: {
      auto player = PlayerByActor(message.target);
      auto table = WireReader::Table(message.payload);
      // The warning names the sender (actor), who may differ from the player whose table changes
      // (target).
      if (!table) return WarnMalformed(message.actor, "player table");
      if (!player) return;
      player->customProperties_.Merge(table->properties);
      if (table->nickname) player->nickname_ = *table->nickname;
      Notify([&](NetworkCallbacks& t) { t.OnPlayerPropertiesUpdate(player, table->properties); });
      return;
    }
    case NetOp::Rpc:
      return OnRpc(message);
    case NetOp::Event:
      return OnEvent(message);
    case NetOp::Instantiate:
      return OnInstantiate(message);
    case NetOp::Destroy:
      return OnDestroyView(message.number);
    case NetOp::Ownership:
      return OnOwnership(message);
    case NetOp::Serialize:
      return OnSerialize(message);
    default:
      return;
  }
}

void NetworkPeer::OnEvent(const NetMessage& message) {
  auto values = WireReader::Values(message.payload);
  // The range is checked before the cast, as 256 would otherwise become event 0.
  if (!values || values->size() != 1 || message.number < 0 || message.number > 255)
    return WarnMalformed(message.actor, "event");
  EventData event{static_cast<uint8_t>(message.number), std::move(values->front()), message.actor};
  Notify([&](NetworkCallbacks& t) { t.OnEvent(event); });
}

// Raises no room callback itself, and does nothing without a room. Callers that report the
// departure do so afterwards, when the state is consistent.
void NetworkPeer::ClearRoom() {
  if (!currentRoom_) return;
  // Networked objects go with the room; scene views stay for the next one.
  std::vector<int> instantiated;
  for (const auto& [id, entry] : views_)
    if (id >= NetworkView::ViewsPerActor) instantiated.push_back(id);
  // Ids are collected first because destroying a view can change views_ while it is being
  // iterated.
  for (int id : instantiated) OnDestroyView(id);
  for (auto& [id, entry] : views_) entry.owner = 0;
  // Actor numbers and view ids can repeat in the next room, where sequence numbers from this one
  // would be misleading.
  lastStreamSequence_.clear();
  DropHeld();
  currentRoom_.reset();
  roomScene_.clear();
  // Name and custom properties are kept, so the next create or join request sends them again.
  localPlayer_->actorNumber_ = RoomPlayer::NoActor;
  localPlayer_->isMasterClient_ = false;
}

}  // namespace engine::net
