#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "community/OwnRoom.h"
#include "engine/net/NetworkPropertyTable.h"
#include "engine/net/RoomSettings.h"

/// What a lobby room is made with: its race and traffic, who made it and whether it is locked. Every
/// maker of rooms (the lobby, the program's scripted players, the tests) writes them here, so a key
/// renamed once is renamed for all.
struct RoomProperties {
  static constexpr std::string_view SceneKey = "scene";
  static constexpr std::string_view CreatorKey = Moderation::OwnRoom::CreatorProperty;
  static constexpr std::string_view ModeKey = "mode";
  static constexpr std::string_view TrafficAmountKey = "trAm";
  static constexpr std::string_view TrafficAggressionKey = "trAg";
  static constexpr std::string_view TrafficSpeedKey = "trSp";
  /// True when the room has a password; the listing shows no more than that.
  static constexpr std::string_view LockedKey = "pwd";

  std::string scene;
  /// The maker's player id.
  std::string creator;
  int32_t mode = 0;
  int32_t trafficAmount = 30;
  int32_t trafficAggression = 40;
  int32_t trafficSpeed = 100;
  bool locked = false;

  /// This player's own choices: the selected scene and mode, the run's traffic settings, its id.
  static RoomProperties LocalChoice();

  /// Writes the seven properties into a room's or a listing's table.
  void WriteTo(engine::net::NetworkPropertyTable& table) const;
  /// Settings that make the room: the properties, the scene and the lock listed in the lobby, and
  /// the password, which only the service keeps (a non-empty one locks the room).
  engine::net::RoomSettings Settings(int maxPlayers, const std::string& password = "") const;
};
