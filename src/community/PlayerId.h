#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {
class RoomPlayer;
}

namespace Moderation {

/// The player's permanent anonymous id and its publication as a player property in a room.
class PlayerId {
 public:
  /// The player property that holds a player's id.
  static constexpr std::string_view PropertyKey = "pid";
  static constexpr std::string_view PrefsKey = "PlayerId";
  /// Published ids longer than this (UTF-16 units) are ignored.
  static constexpr int MaxLength = 64;

  /// This device's id: the stored one, or on first use a new random id of 32 lower-case hex
  /// digits, stored and flushed.
  static const std::string& Local();
  /// The id a player publishes: a non-empty string of at most MaxLength units; none for no
  /// player, no property, another type, an empty or a longer string.
  static std::optional<std::string> Of(const engine::net::RoomPlayer* player);
  /// A new random (version 4) GUID as 32 lower-case hex digits.
  static std::string NewRandomId();
  /// Sets the local player's "pid" to Local unless it already holds it.
  static void Publish();
};

}  // namespace Moderation
