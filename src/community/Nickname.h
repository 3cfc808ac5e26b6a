#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Moderation {

/// The saved nickname, the neutral placeholder name and the name the multiplayer client shows.
class Nickname {
 public:
  static constexpr std::string_view PrefsKey = "Nickname";

  /// The stored nickname; when it is empty or blank, a new "Player <0..99998>" is stored,
  /// flushed and returned.
  static std::string Saved();
  /// The localized "Player number" with this device's number, shown during a nickname penalty.
  static std::string Placeholder();
  /// A number from 1000 to 9999 derived from the id (FNV-1a over its UTF-16 units).
  static int32_t Number(std::string_view id);
  /// Remembers the name as chosen and makes it the multiplayer nickname, or the placeholder
  /// while a nickname penalty is in force. Stores nothing.
  static void Apply(std::string_view name);
  /// Apply of the chosen name, or of Saved when none was chosen yet.
  static void Reapply();
};

}  // namespace Moderation
