#pragma once

#include <string_view>

namespace Moderation {

/// Room names the player hid from the room list; kept for the process only.
class HiddenRooms {
 public:
  /// False for an empty name or when nothing was hidden yet.
  static bool IsHidden(std::string_view roomName);
  /// Hides a non-empty name.
  static void Hide(std::string_view roomName);
};

}  // namespace Moderation
