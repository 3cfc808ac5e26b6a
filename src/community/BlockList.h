#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Moderation {

/// The players this player has blocked, kept in the plain preferences. Changes are allowed
/// once per ChangeCooldown of real time.
class BlockList {
 public:
  static constexpr std::string_view PrefsKey = "BlockedPlayers";
  static constexpr int MaxEntries = 500;
  /// Seconds of real time after a change before the next one is taken.
  static constexpr float ChangeCooldown = 3.0f;

  struct Entry {
    /// The blocked player's id.
    std::string id;
    /// The nickname shown when blocking (censored); empty when none.
    std::string name;

    template <class V>
    void Fields(V& v) {
      v("id", id);
      v("name", name);
    }
    bool operator==(const Entry&) const = default;
  };

  struct Data {
    std::vector<Entry> players;

    template <class V>
    void Fields(V& v) {
      v("players", players);
    }
  };

  /// Raised after every saved change. Listeners subscribe while enabled.
  static engine::StaticEvent<> Changed;

  /// The blocked players, oldest first.
  static const std::vector<Entry>& Entries();
  /// False for no id or an empty one.
  static bool IsBlocked(std::optional<std::string_view> id);
  /// The entry's index, or -1 (also for no id or an empty one). Ids compare ordinally.
  static int IndexOf(std::optional<std::string_view> id);
  /// The cool-down since the last change is over.
  static bool CanChange();
  /// Blocks a player; ignored for an empty id, one already blocked, or during the cool-down.
  /// The oldest entry goes when there are more than MaxEntries.
  static void Block(std::string_view id, std::string_view name = "");
  /// Unblocks a player; ignored when not blocked or during the cool-down.
  static void Unblock(std::string_view id);

 private:
  static Data& Loaded();
  static void Save();
};

}  // namespace Moderation
