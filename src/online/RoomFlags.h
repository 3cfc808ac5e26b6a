#pragma once

#include "engine/net/RoomPlayer.h"

/// The ready and bots flags both lobby screens share with their room.
class RoomFlags {
 public:
  /// The player's "Ready"; missing counts as not ready.
  static bool IsReady(const engine::net::RoomPlayer& player);
  /// Publishes the local player's "Ready".
  static void SetReady(bool ready);
  /// Flips the local player's "Ready" for the whole room.
  static void FlipReady();
  /// Flips the stored bots choice and sets the current room's "bots" to it.
  static void FlipBots();
};
