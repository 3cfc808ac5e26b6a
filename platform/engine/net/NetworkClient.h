#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/net/NetworkPeer.h"
#include "engine/net/RoomPlayer.h"

namespace engine::net {

/// The game's entry point to the multiplayer service: a static facade over the game's own peer.
/// Calls and callbacks are on the main thread; a reset gives a fresh, unconnected peer.
class NetworkClient {
 public:
  static bool IsConnected();
  /// Connected and able to take requests.
  static bool IsConnectedAndReady();
  static bool InLobby();
  static bool InRoom();
  static bool OfflineMode();

  /// The room the client is in; null outside a room.
  static std::shared_ptr<NetworkRoom> CurrentRoom();
  /// The local player; never null (actor number RoomPlayer::NoActor outside a room).
  static std::shared_ptr<RoomPlayer> LocalPlayer();
  /// The local player's nickname.
  static const std::string& Nickname();
  /// Sets the local nickname; in a room every client sees the change.
  static void SetNickname(std::string_view nickname);

  /// The peer behind the facade (created on first use).
  static NetworkPeer& Peer();
};

}  // namespace engine::net
