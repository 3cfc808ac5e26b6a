#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {

class NetworkPeer;

/// One player as a client sees it: the local player of a peer, or (in a room) another player.
/// Held by shared pointer; a player that left keeps reading its last state.
class RoomPlayer {
 public:
  /// The player property under which the nickname is published.
  static constexpr uint8_t NicknameKey = 255;
  /// The actor number of a player that is in no room.
  static constexpr int NoActor = -1;

  /// The number the room gave the player; NoActor outside a room.
  int ActorNumber() const { return actorNumber_; }
  const std::string& Nickname() const { return nickname_; }
  /// The player's user id, when the room publishes user ids (always for the local player).
  const std::string& UserId() const { return userId_; }
  /// True for the player of the client that holds this object.
  bool IsLocal() const { return isLocal_; }
  /// True for the room's master client; false outside a room.
  bool IsMasterClient() const { return isMasterClient_; }
  /// True while the player dropped out and may still rejoin.
  bool IsInactive() const { return isInactive_; }
  const NetworkPropertyTable& CustomProperties() const { return customProperties_; }
  /// Adds or replaces the given entries. Outside a room the change applies at once to the local
  /// copy; in a room it applies at once here and reaches every client and later joiners.
  /// Returns whether the request was made (false when the client is gone).
  bool SetCustomProperties(const NetworkPropertyTable& properties);

 private:
  friend class NetworkPeer;
  RoomPlayer(std::weak_ptr<NetworkPeer> peer, bool isLocal) : peer_(std::move(peer)), isLocal_(isLocal) {}

  std::weak_ptr<NetworkPeer> peer_;
  int actorNumber_ = NoActor;
  std::string nickname_;
  std::string userId_;
  bool isLocal_ = false;
  bool isMasterClient_ = false;
  bool isInactive_ = false;
  NetworkPropertyTable customProperties_;
};

}  // namespace engine::net
