#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/DisconnectCause.h"
#include "engine/net/RoomListing.h"
#include "engine/net/RoomSettings.h"
#include "engine/net/ServerRegion.h"

namespace engine::net {

/// What a message asks or tells.
enum class NetOp : uint8_t {
  // client -> service
  ConnectNameServer, ConnectMaster, Disconnect, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, RejoinRoom,
  JoinRandom, LeaveRoom, SetRoomProperties, SetPlayerProperties, SetMaster, CloseConnection, DestroyPlayerObjects,
  SetRoomFlags, LoadScene,
  // both ways
  Rpc, Event, Instantiate, Destroy, Ownership, Serialize,
  // service -> client
  NameServerReady, MasterReady, Disconnected, LobbyJoined, LobbyLeft, RoomList, RoomCreated, RoomJoined,
  RoomFailed, RoomLeft, PlayerEntered, PlayerLeft, RoomProperties, PlayerProperties, MasterSwitched,
};

/// A player as a room snapshot carries it.
struct NetMemberInfo {
  int actor = 0;
  std::string userId;
  bool inactive = false;
  /// The player's properties in wire form (nickname under byte key 255).
  std::vector<uint8_t> properties;
};

/// One message between a client and the service. Connection 0 is the service. What a peer wrote
/// travels as bytes (`payload`); the service stamps `actor` with the sender it saw.
struct NetMessage {
  int from = 0;
  int to = 0;
  NetOp op = NetOp::Disconnect;
  bool reliable = true;
  /// The sending actor (stamped by the service), or the actor the message is about.
  int32_t actor = 0;
  /// View id, event code, error code, target actor: by op.
  int32_t number = 0;
  /// Call target, event receivers, flags: by op.
  int32_t extra = 0;
  /// Server time when the service passed it on.
  int32_t timestamp = 0;
  /// The one actor a call or event is for; 0: by `extra`.
  int32_t target = 0;
  /// Kept in the room for later joiners.
  bool buffered = false;
  /// An instantiation the room keeps after its creator leaves: nobody owns it, the master runs it.
  bool roomObject = false;
  /// Room name, method name, prefab name, region code: by op.
  std::string text;
  /// Error message, user id: by op.
  std::string detail;
  std::vector<uint8_t> payload;
  /// The property filter of a random join, in wire form.
  std::vector<uint8_t> filter;

  /// Settings of a room to create; from the service, those of the room joined (its
  /// properties travel in `payload` then).
  RoomSettings settings;
  // Filled by the service only.
  DisconnectCause cause = DisconnectCause::None;
  std::vector<ServerRegion> regions;
  std::vector<RoomListing> listings;
  std::vector<NetMemberInfo> members;
  /// Messages of the room's buffer replayed to a joiner, in order.
  std::vector<NetMessage> replay;
  /// View id and owner pairs of the room's ownership table.
  std::vector<std::pair<int, int>> owners;
};

}  // namespace engine::net
