#pragma once

#include <string>
#include <vector>

#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {

/// How a new room is made.
struct RoomSettings {
  bool visible = true;
  bool open = true;
  /// 0: no limit.
  int maxPlayers = 0;
  /// How long a dropped player stays in the room as inactive and may rejoin (ms); 0: leaves at once.
  int playerTtl = 0;
  /// How long the room outlives its last active player (ms); 0: closes at once.
  int emptyRoomTtl = 0;
  /// A leaving player's networked objects and buffered calls go with it.
  bool cleanupCacheOnLeave = true;
  /// Every player sees the others' user ids.
  bool publishUserId = false;
  /// Keys of `customProperties` the lobby's listing shows, in this order.
  std::vector<std::string> lobbyProperties;
  NetworkPropertyTable customProperties;
  /// Keys of `customProperties` only the room's master may write; the service refuses a write
  /// from anyone else whole. The open and visible flags are always the master's.
  std::vector<std::string> masterOnlyProperties;
  /// When set, only a join that brings the same password gets in; the service never passes it on.
  std::string password;
};

}  // namespace engine::net
