#pragma once

#include <string>
#include <string_view>

namespace engine::net {
class NetworkRoom;
class RoomPlayer;
}  // namespace engine::net

namespace Moderation {

/// The room this player created last, and who created the current room.
class OwnRoom {
 public:
  /// The room property holding the creator's player id.
  static constexpr std::string_view CreatorProperty = "cr";

  /// The final name of the room the lobby created last; empty before that (process only).
  static const std::string& CreatedName();
  static void SetCreatedName(std::string name);

  /// True when there is a current room, the player has an id and the room's "cr" property is a
  /// string equal to that id.
  static bool IsCreator(const engine::net::RoomPlayer* player);
  static bool IsCreator(const engine::net::NetworkRoom* room, const engine::net::RoomPlayer* player);
};

}  // namespace Moderation
