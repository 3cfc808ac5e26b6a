#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetworkPropertyTable.h"

namespace engine::net {
class NetworkRoom;
}

namespace Moderation {

/// The vote-kick's constants and its rules on votes and on the room's kick list.
class VoteKickRules {
 public:
  /// Players in the room, the target included, before a vote may start.
  static constexpr int MinPlayers = 3;
  static constexpr int VoteSeconds = 30;
  /// Between two votes started by the same player.
  static constexpr int StartCooldownSeconds = 180;
  /// After a failed vote against the same target.
  static constexpr int TargetCooldownSeconds = 180;
  /// Time in the room before a player may start a vote.
  static constexpr int MinSecondsInRoom = 60;
  /// Room property: the ids kicked from the room (array of strings), in the order of the kicks.
  static constexpr std::string_view KickedProperty = "kick";

  /// A strict majority of the eligible players voted yes.
  static bool Passes(int yes, int eligible);
  /// Enough no votes that a majority of yes is out of reach.
  static bool CannotPass(int no, int eligible);
  /// Whether the kick list holds the id; false for an empty id or a value that is not an
  /// array of strings (null: no value).
  static bool Contains(const engine::net::NetworkPropertyValue* kicked, std::string_view id);
  /// There is a room, it has the "kick" property and the property holds the id.
  static bool IsKicked(const engine::net::NetworkRoom* room, std::string_view id);
  /// The kick list with the id appended when it is not empty and not there yet; a value that is
  /// not an array of strings counts as an empty list.
  static std::vector<std::string> With(const engine::net::NetworkPropertyValue* kicked, std::string_view id);
};

}  // namespace Moderation
