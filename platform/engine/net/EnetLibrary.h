#pragma once

#include <cstdint>

struct _ENetPeer;

namespace engine::net {

/// The socket library's one-time start, which both ENet transports call before making a host,
/// and what both ends do alike with their peers.
class EnetLibrary {
 public:
  /// Starts the library once per process (it stops at exit); false when it cannot start.
  static bool Ready();
  /// How long a peer may go unanswered: one that answers nothing at all is given up after about
  /// `ms`; one whose answers still come, however lossy or late after a stall, only when its
  /// oldest unanswered message is three times that old, since the resends back off.
  static void SetTimeout(_ENetPeer* peer, int ms);
  /// A connected peer from which nothing at all has come for `ms`: no message since `heard` (the
  /// library's clock, see Now) and no answer to anything sent it.
  static bool IsSilent(const _ENetPeer* peer, uint32_t heard, int ms);
  /// The library's clock (ms).
  static uint32_t Now();
  /// Marks the peer as the link of `connection` (0: of none).
  static void Bind(_ENetPeer* peer, int connection);
  /// The connection a peer is the link of; 0 when none.
  static int ConnectionOf(const _ENetPeer* peer);
  /// Drops the peer at once, without a word to the other side; it is the link of no connection.
  static void Reset(_ENetPeer* peer);
  /// Channel of reliable messages (sequenced, resent until acknowledged).
  static constexpr unsigned char ReliableChannel = 0;
  /// Channel of unreliable messages (sequenced: a late one is dropped, never delivered out of order).
  static constexpr unsigned char UnreliableChannel = 1;
  static constexpr unsigned ChannelCount = 2;
  /// The disconnect reason a side sends when it closes on purpose; a lost link reads 0.
  static constexpr unsigned ClosedOnPurpose = 1;
};

}  // namespace engine::net
