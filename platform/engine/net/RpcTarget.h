#pragma once

#include <cstdint>

namespace engine::net {

/// Who a remote call reaches.
enum class RpcTarget : uint8_t {
  /// Every player, the sender included (the sender runs it at once).
  All,
  /// Every other player.
  Others,
  /// Every other player, and kept in the room for players who join later.
  OthersBuffered,
  /// Every player, the sender included, and kept for later joiners.
  AllBuffered,
  /// The room's master client only (the sender, when it is the master, runs it at once).
  MasterClient,
};

/// Who a raised event reaches.
enum class EventReceivers : uint8_t { Others, All, MasterClient };

/// How an event travels.
struct RaiseEventOptions {
  EventReceivers receivers = EventReceivers::Others;
  /// When not 0: only this actor gets it (receivers is then ignored).
  int targetActor = 0;
  /// Kept in the room for later joiners.
  bool buffered = false;
  bool reliable = true;
};

}  // namespace engine::net
