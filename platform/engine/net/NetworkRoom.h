#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/RoomPlayer.h"
#include "engine/net/RoomSettings.h"

namespace engine::net {

class NetworkPeer;

/// A room as a client sees it: name, settings, players and custom properties. Held by shared
/// pointer; the service keeps it in step with the other clients. A room made on its own (not
/// joined through a client) only changes its own copy.
class NetworkRoom {
 public:
  explicit NetworkRoom(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// Players in the room, inactive ones included.
  int PlayerCount() const { return static_cast<int>(players_.size()); }
  /// 0: no limit.
  int MaxPlayers() const { return settings_.maxPlayers; }
  bool IsOpen() const { return settings_.open; }
  bool IsVisible() const { return settings_.visible; }
  int PlayerTtl() const { return settings_.playerTtl; }
  int EmptyRoomTtl() const { return settings_.emptyRoomTtl; }
  const std::vector<std::string>& LobbyProperties() const { return settings_.lobbyProperties; }
  /// The master client's actor number; 0 when unknown.
  int MasterClientId() const { return masterClientId_; }

  /// Players by actor number.
  const std::map<int, std::shared_ptr<RoomPlayer>>& Players() const { return players_; }
  /// The player with that actor number, or null.
  std::shared_ptr<RoomPlayer> GetPlayer(int actorNumber) const;

  const NetworkPropertyTable& CustomProperties() const { return customProperties_; }
  /// Adds or replaces the given entries; every client of the room and later joiners see them.
  void SetCustomProperties(const NetworkPropertyTable& properties);
  /// Opens or closes the room to new players; every client sees it.
  void SetIsOpen(bool open);
  /// Shows or hides the room in the lobby; every client sees it.
  void SetIsVisible(bool visible);

 private:
  friend class NetworkPeer;

  std::string name_;
  std::weak_ptr<NetworkPeer> peer_;
  RoomSettings settings_;
  int masterClientId_ = 0;
  std::map<int, std::shared_ptr<RoomPlayer>> players_;
  NetworkPropertyTable customProperties_;
};

}  // namespace engine::net
