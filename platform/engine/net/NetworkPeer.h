#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/NetworkRoom.h"
#include "engine/net/RoomPlayer.h"

namespace engine::net {

/// One client of the multiplayer service: its connection, its local player and, in a room, the
/// room as it sees it. The game's own client sits behind the static NetworkClient; tests can make
/// further peers as scripted players.
class NetworkPeer : public std::enable_shared_from_this<NetworkPeer> {
 public:
  /// A new peer, not connected, with a local player that is in no room.
  static std::shared_ptr<NetworkPeer> Create();

  NetworkPeer(const NetworkPeer&) = delete;
  NetworkPeer& operator=(const NetworkPeer&) = delete;

  bool IsConnected() const { return false; }
  bool IsConnectedAndReady() const { return false; }
  bool InLobby() const { return false; }
  bool InRoom() const { return false; }
  bool OfflineMode() const { return false; }

  /// The room the peer is in; null outside a room.
  std::shared_ptr<NetworkRoom> CurrentRoom() const { return currentRoom_; }

  /// The peer's own player; never null.
  const std::shared_ptr<RoomPlayer>& LocalPlayer() const { return localPlayer_; }
  /// The name the local player shows to others.
  const std::string& Nickname() const { return localPlayer_->nickname_; }
  /// Sets the local player's name; in a room it is published as property RoomPlayer::NicknameKey.
  void SetNickname(std::string_view nickname);

  /// Changes a player's custom properties; outside a room only the local copy changes.
  /// Returns whether the request was made.
  bool SetPlayerProperties(RoomPlayer& player, const NetworkPropertyTable& properties);

 private:
  NetworkPeer() = default;

  std::shared_ptr<RoomPlayer> localPlayer_;
  std::shared_ptr<NetworkRoom> currentRoom_;
};

}  // namespace engine::net
