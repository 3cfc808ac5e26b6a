#pragma once

#include <string>

#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {

/// A room as the lobby lists it. A listing with `removed` set tells that the room left the list.
struct RoomListing {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = true;
  bool visible = true;
  bool removed = false;
  /// Only the properties the room lists as lobby-visible.
  NetworkPropertyTable properties;

  bool IsFull() const { return maxPlayers > 0 && playerCount >= maxPlayers; }
};

}  // namespace engine::net
